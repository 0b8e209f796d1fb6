#include "Tfrmspxs_index.h"
#include "Tfrmspxs_index_search.h"

Tfrmspxs_index* frmspxs_index = nullptr;

Tfrmspxs_index::Tfrmspxs_index(QWidget* parent)
    : TRankingWindow(parent, SalesRanking::Goods, {"frmspxs_index", QStringLiteral("商品销售排行榜"), QStringLiteral("商品销售排行")})
{
}

void Tfrmspxs_index::OpenSearch()
{
    frmspxs_index_search = new Tfrmspxs_index_search(this);
    frmspxs_index_search->exec();
    delete frmspxs_index_search;
    frmspxs_index_search = nullptr;
}
