/*
 * Customer-rebate line dialog: RebateLineDialog gets the kind, the caption and the object names of
 * the quantity and amount edits, and the two fields alias those edits.
 */
#include "Tfrmkhfl_select_add.h"

Tfrmkhfl_select_add* frmkhfl_select_add = nullptr;

Tfrmkhfl_select_add::Tfrmkhfl_select_add(QWidget* parent)
    : RebateLineDialog(parent, RebateDocumentKind::CustomerRebate, "frmkhfl_select_add", QStringLiteral("填写客户返利商品信息"), "Edtflsl",
                       "Edtfldj")
{
    Edtflsl = QuantityEdit;
    Edtfldj = AmountEdit;
}
