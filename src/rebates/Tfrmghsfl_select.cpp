/*
 * Supplier-rebate selection dialog: RebateSelectionDialog searches and picks for the
 * SupplierRebate kind, and the override makes Tfrmghsfl_select_add the line dialog that a pick
 * opens.
 */
#include "Tfrmghsfl_select.h"
#include "RebateDocumentWindow.h"
#include "Tfrmghsfl_select_add.h"

Tfrmghsfl_select* frmghsfl_select = nullptr;

Tfrmghsfl_select::Tfrmghsfl_select(QWidget* parent) : RebateSelectionDialog(parent, RebateDocumentKind::SupplierRebate, "frmghsfl_select") {}

void Tfrmghsfl_select::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    ShowModalIn<Tfrmghsfl_select_add, RebateLineDialog>(frmghsfl_select_add, new Tfrmghsfl_select_add, load);
}
