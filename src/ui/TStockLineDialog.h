#pragma once
// The line dialogs of documents whose goods leave a stock row (填写退货商品信息,
// 修改退货商品信息, 填写销售商品信息, 修改销售商品信息 …): the goods with the stock
// left of the row, the price and quantity edits, the serials of the row on offer
// (`CheckList`, with 全部选中 / 全部取消), and 确定 / 取消. Price × quantity, and the
// document with it, must stay within the books.
//
// A concrete dialog declares the names and captions of its stock label and edits,
// what an emptied quantity becomes and how much its document holds besides the
// line; it lays out the rest (the typed serial and the history of an add dialog,
// the chosen serials of an edit dialog).
#include "Money.h"
#include "TGoodsLineDialog.h"
#include "TSerialCheckList.h"
#include <functional>

class QFormLayout;
class QLineEdit;
class QPushButton;

class TStockLineDialog : public TGoodsLineDialog {
    Q_OBJECT
public:
    struct Declaration {
        const char* objectName = nullptr;
        QString caption;
        const char* stockName = nullptr;      // Lblkcsl
        QString stockCaption;                 // "库存数量："
        const char* priceName = nullptr;      // Edtthjg; none: lines without a price (a transfer's)
        QString priceCaption;                 // "退货单价："
        const char* quantityName = nullptr;   // Edtthsl
        QString quantityCaption;              // "退货数量："
        QString quantityEmpty;                // what an emptied quantity becomes on leaving it ("1"; empty stays empty)
        QString serialsHint;                  // CheckList's hint
        // The document's amount besides this line (its unsaved lines but leaveOutLine,
        // its candidates but leaveOutCandidate).
        std::function<Money(qint64 leaveOutLine, qint64 leaveOutCandidate)> otherLines;
    };

    QLabel* StockLabel;
    QLineEdit* PriceEdit;                     // hidden and 0 for lines without a price
    QLineEdit* QuantityEdit;
    TSerialCheckList* CheckList;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // 全部选中 (true) and 全部取消 (false) on the serials on offer.
    virtual void CheckAll(bool checked) = 0;

protected:
    TStockLineDialog(QWidget* parent, const Declaration& d);
    // The goods, the stock, the price and the quantity, captioned.
    QFormLayout* goodsForm();
    // price × quantity, and the document with it, within the books.
    bool amountFits(Money price, qint64 quantity, qint64 leaveOutLine, qint64 leaveOutCandidate);

private:
    Declaration decl_;
};
