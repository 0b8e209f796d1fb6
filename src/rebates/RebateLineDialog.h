#pragma once
// The line dialog of the four price-protection and rebate documents (填写供货商
// 价保商品信息 …): the goods with their total stock (`Lbldqkc`), the quantity and
// the amount per unit, the line amount (`Lblzje`, LineAmount of the two,
// followed whenever either edit is left) and, on price protection, the hidden
// price before it (`Lblyjj` or `Lblysj`). Loaded with a pick (LoadPick) it
// appends a line of the document; loaded with a line (LoadLine, from the document
// window or from the selection's lower grid) it changes that line.
//
// Only a supplier's price protection is bounded by the stock: the quantity may
// not exceed the goods' total stock when the dialog opened; nor may its amount
// per unit, with the document's other lines of the goods, take their cost price
// below 0.
#include "RebateLines.h"
#include "TGoodsLineDialog.h"

class QLineEdit;
class QPushButton;

class RebateLineDialog : public TGoodsLineDialog {
    Q_OBJECT
public:
    QLabel* Lbldqkc;          // total stock
    QLineEdit* QuantityEdit;  // Edtjbsl / Edtflsl
    QLineEdit* AmountEdit;    // Edtfhdj / Edtfldj
    QLabel* Lblzje;
    QLabel* BeforeLabel;      // hidden Lblyjj / Lblysj; none on rebates
    QPushButton* Btnok;
    QPushButton* Btnclose;

    RebateDocumentKind kind() const { return kind_; }

    // A candidate picked: the goods, the stock, the price before (price protection);
    // the quantity proposed is the stock on price protection, 1 on rebates. OK adds it.
    void LoadPick(const GoodsKey& goods, const QString& dw, const QString& cd, qint64 stock, Money before);
    // A line to change: its ID, quantity, amount per unit, line amount and price
    // before, shown as stored. OK changes it; with nothing changed, nothing.
    void LoadLine(qint64 id, const GoodsKey& goods, const QString& dw, const QString& cd, qint64 stock, qint64 sl,
                  Money unitAmount, Money amount, Money before);

    // Leaving the edits: their checks, then the line amount.
    bool QuantityExit();
    bool AmountExit();
    void BtnokClick();

protected:
    RebateLineDialog(QWidget* parent, RebateDocumentKind kind, const char* objectName, const QString& caption,
                     const char* quantityName, const char* amountName);

private:
    // The line amount of the quantity and amount per unit (LineAmount; a line
    // loaded keeps its own while neither changes).
    Money amountOf(qint64 quantity, Money unit) const;
    void showAmount();
    RebateDocumentKind kind_;
    qint64 lineId_ = 0;
    bool pick_ = false;
    qint64 wasQuantity_ = 0;   // the line loaded, as stored
    Money wasUnit_, wasAmount_;
};
