/*
 * Supplier price-protection selection dialog: RebateSelectionDialog searches and picks for the
 * SupplierProtection kind, and the override makes Tfrmghsjb_select_add the line dialog that a pick
 * opens.
 */
#include "Tfrmghsjb_select.h"
#include "RebateDocumentWindow.h"
#include "Tfrmghsjb_select_add.h"

Tfrmghsjb_select* frmghsjb_select = nullptr;

Tfrmghsjb_select::Tfrmghsjb_select(QWidget* parent) : RebateSelectionDialog(parent, RebateDocumentKind::SupplierProtection, "frmghsjb_select") {}

void Tfrmghsjb_select::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    ShowModalIn<Tfrmghsjb_select_add, RebateLineDialog>(frmghsjb_select_add, new Tfrmghsjb_select_add, load);
}
