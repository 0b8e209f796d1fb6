#include "Tfrmsprkinfo.h"
#include "Tfrmsprkinfo_search.h"
#include "Tfrmsprkinfo_search_1.h"

Tfrmsprkinfo* frmsprkinfo = nullptr;

Tfrmsprkinfo::Tfrmsprkinfo(QWidget* parent)
    : TGoodsQueryWindow(parent, GoodsQuery::Purchases,
                        {"frmsprkinfo", QStringLiteral("商品采购情况查询"), QStringLiteral("采购明细"), QStringLiteral("采购汇总"),
                         QStringLiteral("ghs"), QStringLiteral("供货商名称"), QStringLiteral("采购单价"), QStringLiteral("采购数量"),
                         QStringLiteral("采购总金额"), QStringLiteral("采购明细中没有数据！")})
{
}

void Tfrmsprkinfo::OpenDetailSearch()
{
    frmsprkinfo_search = new Tfrmsprkinfo_search(this);
    frmsprkinfo_search->exec();
    delete frmsprkinfo_search;
    frmsprkinfo_search = nullptr;
}

void Tfrmsprkinfo::OpenSummarySearch()
{
    frmsprkinfo_search_1 = new Tfrmsprkinfo_search_1(this);
    frmsprkinfo_search_1->exec();
    delete frmsprkinfo_search_1;
    frmsprkinfo_search_1 = nullptr;
}
