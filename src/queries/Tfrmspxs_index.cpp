/*
 * Goods sales ranking window: the shared ranking window set to rank goods, and its 查询 opens the
 * goods ranking search dialog.
 */
#include "Tfrmspxs_index.h"
#include "ShowHeld.h"
#include "Tfrmspxs_index_search.h"

Tfrmspxs_index* frmspxs_index = nullptr;

Tfrmspxs_index::Tfrmspxs_index(QWidget* parent)
    : TRankingWindow(parent, SalesRanking::Goods, {"frmspxs_index", QStringLiteral("商品销售排行榜"), QStringLiteral("商品销售排行")})
{
}

void Tfrmspxs_index::OpenSearch()
{
    ShowHeld<Tfrmspxs_index_search>(frmspxs_index_search, this);
}
