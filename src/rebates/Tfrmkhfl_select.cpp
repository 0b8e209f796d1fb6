/*
 * Customer-rebate selection dialog: RebateSelectionDialog searches and picks for the
 * CustomerRebate kind, and the override makes Tfrmkhfl_select_add the line dialog that a pick
 * opens.
 */
#include "Tfrmkhfl_select.h"
#include "RebateDocumentWindow.h"
#include "Tfrmkhfl_select_add.h"

Tfrmkhfl_select* frmkhfl_select = nullptr;

Tfrmkhfl_select::Tfrmkhfl_select(QWidget* parent) : RebateSelectionDialog(parent, RebateDocumentKind::CustomerRebate, "frmkhfl_select") {}

void Tfrmkhfl_select::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    ShowModalIn<Tfrmkhfl_select_add, RebateLineDialog>(frmkhfl_select_add, new Tfrmkhfl_select_add, load);
}
