/*
 * Search dialog of the goods ranking: the shared ranking dialog with a goods-name box, whose
 * period, warehouse and name go to the window's LoadPeriod, and LoadPeriod's result is the
 * dialog's result.
 */
#include "Tfrmspxs_index_search.h"
#include "Tfrmspxs_index.h"

Tfrmspxs_index_search* frmspxs_index_search = nullptr;

Tfrmspxs_index_search::Tfrmspxs_index_search(Tfrmspxs_index* window)
    : TRankingSearchDialog(window, "Edtspmc", QStringLiteral("商品名称："), QStringLiteral("↑“商品名称”支持模糊查找"),
                           [window](const QDate& from, const QDate& to, const QString& warehouse,
                                    const QString& name) { return window->LoadPeriod(from, to, warehouse, name); })
{
    setObjectName(QStringLiteral("frmspxs_index_search"));
    // Edtspmc and NameEdit name one box.
    Edtspmc = NameEdit;
}
