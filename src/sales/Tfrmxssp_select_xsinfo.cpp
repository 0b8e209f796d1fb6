/*
 * Sets up the goods history dialog for sales, with GoodsHistory::Sales as its source, a customer
 * box filled from khxx in entry order, and a 客户名称 column read from kh. ShowSalesHistory opens it
 * for one goods item through the frmxssp_select_xsinfo global.
 */
#include "Tfrmxssp_select_xsinfo.h"
#include "EntryOrder.h"

Tfrmxssp_select_xsinfo* frmxssp_select_xsinfo = nullptr;

Tfrmxssp_select_xsinfo::Tfrmxssp_select_xsinfo(QWidget* parent)
    : TGoodsHistoryDialog({"frmxssp_select_xsinfo", QStringLiteral("商品销售历史记录"), &GoodsHistory::Sales(),
                           QStringLiteral("查询客户名称："), Sql::InEntryOrder(QStringLiteral("select khmc from khxx")),
                           QStringLiteral("kh"), QStringLiteral("客户名称"), 130, "SpeedButton1", "SpeedButton3"},
                          parent),
      SpeedButton1(CloseButton), SpeedButton3(RefreshButton)
{
}

void ShowSalesHistory(const GoodsKey& goods)
{
    ShowGoodsHistoryIn(frmxssp_select_xsinfo, GoodsHistory::Sales(), goods, QStringLiteral("销售"));
}
