/*
 * Configures the shared add-line dialog for a purchase-return candidate: the declaration, the
 * serial-entry captions and the return line checks. The history button shows the item's purchase
 * history, and a confirmed line is added as a candidate.
 */
#include "Tfrmthsp_select_add.h"
#include "Tfrmrksp_select_rkinfo.h"

Tfrmthsp_select_add* frmthsp_select_add = nullptr;

Tfrmthsp_select_add::Tfrmthsp_select_add(QWidget* parent)
    : TStockLineAddDialog(parent,
                          ReturnLineDialog::Declare("frmthsp_select_add", QStringLiteral("填写退货商品信息"),
                                                    QStringLiteral("单击鼠标右键，弹出高级菜单！"), QStringLiteral("1")),
                          {QStringLiteral("直接输入要退货的手机串号："), QStringLiteral("请在下表内选择退货手机串号："),
                           QStringLiteral("退货手机串号"), QStringLiteral("该商品进货记录(&H)"), {}},
                          PurchaseReturnSelection::LineChecks()),
      Lblkcsl(StockLabel), Edtthjg(PriceEdit), Edtthsl(QuantityEdit)
{
}

void Tfrmthsp_select_add::ShowHistory() { ShowPurchaseHistory(goods()); }

void Tfrmthsp_select_add::AddCandidate(const DocumentLine& line) { PurchaseReturnSelection::AddCandidate(line); }
