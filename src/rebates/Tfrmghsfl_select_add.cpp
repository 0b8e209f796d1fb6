/*
 * Supplier-rebate line dialog: RebateLineDialog gets the kind, the caption and the object names of
 * the quantity and amount edits, and the two fields alias those edits.
 */
#include "Tfrmghsfl_select_add.h"

Tfrmghsfl_select_add* frmghsfl_select_add = nullptr;

Tfrmghsfl_select_add::Tfrmghsfl_select_add(QWidget* parent)
    : RebateLineDialog(parent, RebateDocumentKind::SupplierRebate, "frmghsfl_select_add", QStringLiteral("填写供货商返利商品信息"), "Edtflsl",
                       "Edtfldj")
{
    Edtflsl = QuantityEdit;
    Edtfldj = AmountEdit;
}
