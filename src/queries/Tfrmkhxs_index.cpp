/*
 * Customer sales ranking window: the shared ranking window set to rank customers, and its 查询 opens
 * the customer ranking search dialog.
 */
#include "Tfrmkhxs_index.h"
#include "ShowHeld.h"
#include "Tfrmkhxs_index_search.h"

Tfrmkhxs_index* frmkhxs_index = nullptr;

Tfrmkhxs_index::Tfrmkhxs_index(QWidget* parent)
    : TRankingWindow(parent, SalesRanking::Customers, {"frmkhxs_index", QStringLiteral("客户销售排行榜"), QStringLiteral("客户销售排行")})
{
}

void Tfrmkhxs_index::OpenSearch()
{
    ShowHeld<Tfrmkhxs_index_search>(frmkhxs_index_search, this);
}
