/*
 * Salesperson ranking window: the shared ranking window set to rank salespersons, and its 查询 opens
 * the salesperson ranking search dialog.
 */
#include "Tfrmygxs_index.h"
#include "ShowHeld.h"
#include "Tfrmygxs_index_search.h"

Tfrmygxs_index* frmygxs_index = nullptr;

Tfrmygxs_index::Tfrmygxs_index(QWidget* parent)
    : TRankingWindow(parent, SalesRanking::Salespersons, {"frmygxs_index", QStringLiteral("营业员销售排行榜"), QStringLiteral("营业员销售排行")})
{
}

void Tfrmygxs_index::OpenSearch()
{
    ShowHeld<Tfrmygxs_index_search>(frmygxs_index_search, this);
}
