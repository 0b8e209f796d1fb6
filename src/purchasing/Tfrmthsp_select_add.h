#pragma once
// 填写退货商品信息: price, quantity and the serials sent back of one new candidate
// line of the purchase-return selection. The serials on offer are those of the
// goods in stock in the warehouse under the supplier.
#include "PurchaseReturnSelection.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Tfrmthsp_select_add : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select_add(QWidget* parent = nullptr);

    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lbldw;
    QLabel* Lblcd;
    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;
    QLineEdit* Edtch;
    QListWidget* CheckList;
    QPushButton* Btnok;
    QPushButton* BitBtn1;
    QPushButton* Btnclose;

    // The goods row picked: stock left, the average cost as price, quantity 1, the serials in stock.
    void LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, Money cbj, qint64 stockLeft,
                   const QStringList& serials);

    void CheckListClickCheck();
    void CheckAll(bool checked);
    void EdtchEnter();
    void BitBtn1Click();
    void BtnokClick();

    QStringList TickedSerials() const;
};

// 修改退货商品信息: a candidate line (ReturnLineFromDocument false) or an unsaved
// line of the window (true): chosen serials on the left, the others in stock on the right.
class Tfrmthsp_select_edit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select_edit(QWidget* parent = nullptr);

    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lbldw;
    QLabel* Lblcd;
    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;
    QListWidget* ListBox1;
    QListWidget* CheckList;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // The line (id, goods, price in jhj, quantity, serials); limit is what Lblkcsl shows.
    void LoadLine(const PurchaseReturnLine& line, qint64 limit, const QStringList& serialsInStock);

    void BitBtn1Click();
    void BitBtn2Click();
    void CheckAll(bool checked);
    void BtnokClick();

private:
    PurchaseReturnLine line_;
};

extern Tfrmthsp_select_add* frmthsp_select_add;
extern Tfrmthsp_select_edit* frmthsp_select_edit;
