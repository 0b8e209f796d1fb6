/*
 * Search dialog of the customer ranking: the shared ranking dialog with a customer-name box, whose
 * period, warehouse and name go to the window's LoadPeriod, and LoadPeriod's result is the
 * dialog's result.
 */
#include "Tfrmkhxs_index_search.h"
#include "Tfrmkhxs_index.h"

Tfrmkhxs_index_search* frmkhxs_index_search = nullptr;

Tfrmkhxs_index_search::Tfrmkhxs_index_search(Tfrmkhxs_index* window)
    : TRankingSearchDialog(window, "Edtkhmc", QStringLiteral("客户名称："), QStringLiteral("↑“客户名称”支持模糊查找"),
                           [window](const QDate& from, const QDate& to, const QString& warehouse,
                                    const QString& name) { return window->LoadPeriod(from, to, warehouse, name); })
{
    setObjectName(QStringLiteral("frmkhxs_index_search"));
    // Edtkhmc and NameEdit name one box.
    Edtkhmc = NameEdit;
}
