/*
 * Builds the purchase-history dialog on the shared goods-history dialog: the purchase history
 * source, a supplier-name search over ghsxx, and the close and refresh buttons;
 * ShowPurchaseHistory opens it for one goods item.
 */
#include "Tfrmrksp_select_rkinfo.h"
#include "EntryOrder.h"

Tfrmrksp_select_rkinfo* frmrksp_select_rkinfo = nullptr;

Tfrmrksp_select_rkinfo::Tfrmrksp_select_rkinfo(QWidget* parent)
    : TGoodsHistoryDialog({"frmrksp_select_rkinfo", QStringLiteral("商品进货历史记录"), &GoodsHistory::Purchases(),
                           QStringLiteral("查询供货商名称："), Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")),
                           QStringLiteral("ghs"), QStringLiteral("供货商"), 120, "BtnClose", "BtnRefresh"},
                          parent),
      BtnClose(CloseButton), BtnRefresh(RefreshButton)
{
}

void ShowPurchaseHistory(const GoodsKey& goods)
{
    ShowGoodsHistoryIn(frmrksp_select_rkinfo, GoodsHistory::Purchases(), goods, QStringLiteral("进货"));
}
