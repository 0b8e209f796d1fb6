#pragma once
// 修改退货商品信息: a candidate line (ReturnLineFromDocument false) or an unsaved
// line of the purchase-return window (true): the chosen serials on the left
// (`ListBox1`), the others in stock on the right (`CheckList`). A line of goods
// with serials keeps exactly as many serials as its quantity.
#include "ReturnLineDialog.h"
#include "TStockLineEditDialog.h"

class Tfrmthsp_select_edit : public TStockLineEditDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select_edit(QWidget* parent = nullptr);

    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;

protected:
    bool EditsDocumentLine() const override;
    qint64 SameGoodsQuantity() const override;
    void StoreLine(const DocumentLine& line) override;
};

extern Tfrmthsp_select_edit* frmthsp_select_edit;
