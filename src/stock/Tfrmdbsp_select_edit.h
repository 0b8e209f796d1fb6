#pragma once
// 修改调拨商品信息: a candidate line of the transfer selection
// (its opener's documentLine false) or an unsaved line of the transfer window
// (true), on the stock-line edit dialog without a price: the chosen serials on
// the left, the others of the goods in the source on the right. A line of phones
// keeps exactly as many serials as its quantity.
#include "GoodsLine.h"
#include "TStockLineEditDialog.h"

class Tfrmdbsp_select_edit : public TStockLineEditDialog {
    Q_OBJECT
public:
    // documentLine: an unsaved line of the document window, else a candidate.
    explicit Tfrmdbsp_select_edit(bool documentLine, QWidget* parent = nullptr);

    QLabel* Lbldqkc;
    QLineEdit* Edtdbsl;

    // The line; limit is what Lbldqkc shows.
    void LoadTransferLine(const GoodsLine& line, qint64 limit, const QStringList& serialsInSource);

protected:
    bool EditsDocumentLine() const override;
    qint64 SameGoodsQuantity() const override;
    void StoreLine(const DocumentLine& line) override;

private:
    const bool documentLine_;
};

extern Tfrmdbsp_select_edit* frmdbsp_select_edit;
