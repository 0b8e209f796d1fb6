#pragma once
// The edit dialog of a line taken from a stock row (修改退货商品信息, 修改销售商品
// 信息 …), for a candidate of the selection or an unsaved line of the document, on
// the stock-line dialog: the chosen serials (`ListBox1`) beside the others of the
// row on offer, `BitBtn1` moving the ticked ones over and `BitBtn2` (or a double
// click) moving chosen ones back; the quantity follows the chosen ones. OK checks
// the line against the limit shown and the other lines of the same goods and
// stores price, quantity, amount and serials.
//
// A concrete dialog gives what is its own:
//   bool EditsDocumentLine() const;                    // an unsaved line of the window, or a candidate
//   qint64 SameGoodsQuantity() const;                  // the lines (or candidates) of the same stock, this one among them
//   void StoreLine(const DocumentLine&);               // the line with its new price, quantity, amount and serials
#include "DocumentLine.h"
#include "StockLineChecks.h"
#include "TStockLineDialog.h"

class QListWidget;

class TStockLineEditDialog : public TStockLineDialog {
    Q_OBJECT
public:
    QListWidget* ListBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The line (id, goods, price, quantity, serials); limit is what the stock label shows.
    void LoadLine(const DocumentLine& line, qint64 limit, const QStringList& serialsInStock);
    const DocumentLine& line() const { return line_; }

    void BitBtn1Click();
    void BitBtn2Click();
    void CheckAll(bool checked) override;
    void BtnokClick();

protected:
    TStockLineEditDialog(QWidget* parent, const Declaration& d, const StockLineChecks& checks);
    virtual bool EditsDocumentLine() const = 0;
    virtual qint64 SameGoodsQuantity() const = 0;
    virtual void StoreLine(const DocumentLine& line) = 0;

private:
    const StockLineChecks& checks_;
    DocumentLine line_;
};
