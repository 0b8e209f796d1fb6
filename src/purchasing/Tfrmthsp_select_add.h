#pragma once
// 填写退货商品信息: price, quantity and the serials sent back of one new candidate
// line of the purchase-return selection. The serials on offer are those of the
// goods in stock in the warehouse under the supplier.
#include "ReturnLineDialog.h"
#include "TStockLineAddDialog.h"

class Tfrmthsp_select_add : public TStockLineAddDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select_add(QWidget* parent = nullptr);

    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;

protected:
    void ShowHistory() override;
    void AddCandidate(const DocumentLine& line) override;
};

extern Tfrmthsp_select_add* frmthsp_select_add;
