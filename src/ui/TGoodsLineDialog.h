#pragma once
// What every goods-line dialog of the document windows has (填写入库信息,
// 填写退货商品信息, 修改退货商品信息, later the sales, transfer and stocktaking
// lines): the goods shown in labels `Lblspmc`, `Lblxhgg`, `Lblys`, `Lbldw`,
// `Lblcd` with their captions, a refusal shown with the focus on the control at
// fault, and the amount rule: a line whose price × quantity, or whose document
// with it, goes beyond what the books hold is refused with MoneyOverflow::text()
// and nothing is stored.
#include "GoodsKey.h"
#include "Money.h"
#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

class QLabel;
class QLineEdit;

class TGoodsLineDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lbldw;
    QLabel* Lblcd;

    GoodsKey goods() const;
    void showGoods(const GoodsKey& goods, const QString& dw, const QString& cd);

protected:
    TGoodsLineDialog(QWidget* parent, const char* objectName, const QString& caption);

    // A label that shows a value (the goods labels, the stock, the last purchase).
    QLabel* valueLabel(const char* name);
    // The five goods labels with their captions ("商品名称：" …), for the dialog's layout.
    QList<QPair<QString, QLabel*>> goodsRows() const;

    // Shows the refusal and puts the focus on the control it names; returns false.
    template <class Problem>
    bool Refuse(const Problem& p)
    {
        return refuse(p.text, p.title, p.flags, p.focus);
    }
    bool refuse(const QString& text, const QString& title, int flags, const QString& focus);
    // price × quantity, and the other lines of the document with it, within the
    // books; otherwise the message, the focus on the price edit, and false.
    bool amountFits(Money price, qint64 quantity, Money otherLines, QLineEdit* priceEdit);
    // 确定: runs the line's checks and its store (steps gives true once stored)
    // and closes the dialog then. A database error is shown; amounts already
    // stored beyond the books refuse the line as amountFits does.
    void finishLine(QLineEdit* priceEdit, const std::function<bool()>& steps);
};
