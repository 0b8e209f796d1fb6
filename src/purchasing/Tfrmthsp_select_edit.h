#pragma once
// 修改退货商品信息: a candidate line (its opener's documentLine false) or an unsaved
// line of the purchase-return window (true): the chosen serials on the left
// (`ListBox1`), the others in stock on the right (`CheckList`). A line of goods
// with serials keeps exactly as many serials as its quantity.
#include "ReturnLineDialog.h"
#include "TStockLineEditDialog.h"

class Tfrmthsp_select_edit : public TStockLineEditDialog {
    Q_OBJECT
public:
    // documentLine: an unsaved line of the document window, else a candidate.
    explicit Tfrmthsp_select_edit(bool documentLine, QWidget* parent = nullptr);

    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;

protected:
    bool EditsDocumentLine() const override;
    qint64 SameGoodsQuantity() const override;
    void StoreLine(const DocumentLine& line) override;

private:
    const bool documentLine_;
};

extern Tfrmthsp_select_edit* frmthsp_select_edit;
