/*
 * Supplier price-protection line dialog: RebateLineDialog gets the kind, the caption and the names
 * of the quantity and amount edits, and the fields alias those edits and the before-price label.
 */
#include "Tfrmghsjb_select_add.h"

Tfrmghsjb_select_add* frmghsjb_select_add = nullptr;

Tfrmghsjb_select_add::Tfrmghsjb_select_add(QWidget* parent)
    : RebateLineDialog(parent, RebateDocumentKind::SupplierProtection, "frmghsjb_select_add", QStringLiteral("填写供货商价保商品信息"), "Edtjbsl",
                       "Edtfhdj")
{
    Edtjbsl = QuantityEdit;
    Edtfhdj = AmountEdit;
    Lblyjj = BeforeLabel;
}
