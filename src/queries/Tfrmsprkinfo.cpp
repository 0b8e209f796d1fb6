/*
 * Goods purchase query window: the shared goods query window set to purchases, with the supplier
 * column ghs titled 供货商名称 and the purchase price, quantity and amount titles. The detail and
 * summary 查询 buttons open separate dialogs, each loading its own list.
 */
#include "Tfrmsprkinfo.h"
#include "ShowHeld.h"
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
    ShowHeld<Tfrmsprkinfo_search>(frmsprkinfo_search, this);
}

void Tfrmsprkinfo::OpenSummarySearch()
{
    ShowHeld<Tfrmsprkinfo_search_1>(frmsprkinfo_search_1, this);
}
