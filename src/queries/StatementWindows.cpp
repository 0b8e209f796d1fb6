/*
 * Sets the partner list's statement hook. A customer opens the customer statement window, and
 * every other partner kind opens the supplier one.
 */
#include "StatementWindows.h"
#include "TPartnerListWindow.h"
#include "Tfrmghsgh_bill_info.h"
#include "Tfrmkhxs_bill_info.h"

void InstallStatementWindows()
{
    TPartnerListWindow::OpenStatement = [](PartnerStore::Kind kind, const QString& partner, bool accounts) {
        if (kind == PartnerStore::Customer)
            Tfrmkhxs_bill_info::OpenFor(partner, accounts);
        else
            Tfrmghsgh_bill_info::OpenFor(partner, accounts);
    };
}
