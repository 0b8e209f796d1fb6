/*
 * Search dialog of the salesperson ranking: the shared ranking dialog with a salesperson box,
 * whose period, warehouse and name go to the window's LoadPeriod, and LoadPeriod's result is the
 * dialog's result.
 */
#include "Tfrmygxs_index_search.h"
#include "Tfrmygxs_index.h"

Tfrmygxs_index_search* frmygxs_index_search = nullptr;

Tfrmygxs_index_search::Tfrmygxs_index_search(Tfrmygxs_index* window)
    : TRankingSearchDialog(window, "Edtyyy", QStringLiteral("营 业 员："), QStringLiteral("↑“营业员”支持模糊查找"),
                           [window](const QDate& from, const QDate& to, const QString& warehouse,
                                    const QString& name) { return window->LoadPeriod(from, to, warehouse, name); })
{
    setObjectName(QStringLiteral("frmygxs_index_search"));
    // Edtyyy and NameEdit name one box.
    Edtyyy = NameEdit;
}
