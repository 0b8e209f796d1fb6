#pragma once
// 修改销售商品信息: a candidate of the sales selection (its opener's documentLine
// false) or an unsaved line of the sales window (true): the chosen serials on the
// left (`ListBox1`), the others of the line's stock row on the right. A line of
// phones keeps exactly as many serials as its quantity.
#include "SalesLineDialog.h"
#include "TStockLineEditDialog.h"

class Tfrmxssp_select_edit : public TStockLineEditDialog {
    Q_OBJECT
public:
    // documentLine: an unsaved line of the document window, else a candidate.
    explicit Tfrmxssp_select_edit(bool documentLine, QWidget* parent = nullptr);

    QLabel* Lbldqkc;
    QLineEdit* Edtxsjg;
    QLineEdit* Edtxssl;
    QLabel* Lblghs;      // hidden: the supplier of the line's stock row

    // The line with its supplier; limit is what Lbldqkc shows.
    void LoadSalesLine(const SalesLine& line, qint64 limit, const QStringList& serialsInStock);

protected:
    bool EditsDocumentLine() const override;
    qint64 SameGoodsQuantity() const override;
    void StoreLine(const DocumentLine& line) override;

private:
    const bool documentLine_;
};

extern Tfrmxssp_select_edit* frmxssp_select_edit;
