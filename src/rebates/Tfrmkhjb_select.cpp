/*
 * Customer price-protection selection dialog: the shared selection base does the work for the
 * CustomerProtection kind, and only the line dialog it opens is chosen here.
 */
#include "Tfrmkhjb_select.h"
#include "RebateDocumentWindow.h"
#include "Tfrmkhjb_select_add.h"

Tfrmkhjb_select* frmkhjb_select = nullptr;

Tfrmkhjb_select::Tfrmkhjb_select(QWidget* parent) : RebateSelectionDialog(parent, RebateDocumentKind::CustomerProtection, "frmkhjb_select") {}

void Tfrmkhjb_select::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    // Hands load on to the modal showing, kept in the frmkhjb_select_add pointer.
    ShowModalIn<Tfrmkhjb_select_add, RebateLineDialog>(frmkhjb_select_add, new Tfrmkhjb_select_add, load);
}
