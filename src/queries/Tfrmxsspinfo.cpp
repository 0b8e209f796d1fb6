/*
 * Goods sales query window: the shared goods query window set to sales, with the customer column
 * kh titled 客户名称 and the sales price, quantity and amount titles. The detail and summary 查询
 * buttons open separate dialogs, each loading its own list.
 */
#include "Tfrmxsspinfo.h"
#include "ShowHeld.h"
#include "Tfrmxsspinfo_search.h"
#include "Tfrmxsspinfo_search_1.h"

Tfrmxsspinfo* frmxsspinfo = nullptr;

Tfrmxsspinfo::Tfrmxsspinfo(QWidget* parent)
    : TGoodsQueryWindow(parent, GoodsQuery::Sales,
                        {"frmxsspinfo", QStringLiteral("商品销售情况查询"), QStringLiteral("销售明细"), QStringLiteral("销售汇总"),
                         QStringLiteral("kh"), QStringLiteral("客户名称"), QStringLiteral("销售单价"), QStringLiteral("销售数量"),
                         QStringLiteral("销售总金额"), QStringLiteral("销售明细中没有数据！")})
{
}

void Tfrmxsspinfo::OpenDetailSearch()
{
    ShowHeld<Tfrmxsspinfo_search>(frmxsspinfo_search, this);
}

void Tfrmxsspinfo::OpenSummarySearch()
{
    ShowHeld<Tfrmxsspinfo_search_1>(frmxsspinfo_search_1, this);
}
