#pragma once
// The add dialog of a line taken from a stock row (填写退货商品信息, 填写销售商品
// 信息 …), on the stock-line dialog: the serials of the row on offer to tick (the
// quantity follows the ticks), a serial typed into `Edtch` and Enter ticks it, the
// goods' history button `BitBtn1`, and OK, which checks the line and hands it to
// the dialog's candidates.
//
// A concrete dialog declares the words and gives what is its own:
//   void ShowHistory();                        // BitBtn1
//   void AddCandidate(const DocumentLine&);    // the checked line (serials ticked, amount worked out)
#include "DocumentLine.h"
#include "StockLineChecks.h"
#include "TStockLineDialog.h"

class TStockLineAddDialog : public TStockLineDialog {
    Q_OBJECT
public:
    struct Words {
        QString typedCaption;   // "直接输入要退货的手机串号："
        QString listCaption;    // "请在下表内选择退货手机串号："
        QString serials;        // "退货手机串号": "没有要选取的退货手机串号！"
        QString history;        // "该商品进货记录(&H)"; empty: no history button
        QString historyHint;
    };

    QLineEdit* Edtch;
    QPushButton* BitBtn1;

    // The goods row picked: the stock left, the proposed price, quantity 1, the
    // serials on offer; takenByOthers: what the document's other lines took of the
    // row (the stock left is after them), for the words of OK's refusal.
    void LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, Money price, qint64 stockLeft,
                   const QStringList& serials, qint64 takenByOthers = 0);
    QStringList TickedSerials() const;

    void CheckListClickCheck();
    void CheckAll(bool checked) override;
    void EdtchEnter();
    void BitBtn1Click() { ShowHistory(); }
    void BtnokClick();

protected:
    TStockLineAddDialog(QWidget* parent, const Declaration& d, const Words& words, const StockLineChecks& checks);
    virtual void ShowHistory() = 0;
    virtual void AddCandidate(const DocumentLine& line) = 0;

private:
    Words words_;
    const StockLineChecks& checks_;
    qint64 takenByOthers_ = 0;
};
