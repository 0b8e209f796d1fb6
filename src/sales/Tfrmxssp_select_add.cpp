/*
 * Gives the generic add-line dialog the sales wording and checks, exposes its stock label, price
 * edit and quantity edit under this form's names, and adds a hidden supplier label. Every
 * candidate it adds takes that label's text as its supplier, so whoever opens it must fill Lblghs
 * before exec.
 */
#include "Tfrmxssp_select_add.h"
#include "Tfrmxssp_select_xsinfo.h"
#include "FixedDialog.h"
#include <QLabel>

Tfrmxssp_select_add* frmxssp_select_add = nullptr;

Tfrmxssp_select_add::Tfrmxssp_select_add(QWidget* parent)
    : TStockLineAddDialog(parent,
                          SalesLineDialog::Declare("frmxssp_select_add", QStringLiteral("填写销售商品信息"),
                                                   QStringLiteral("单击鼠标右键，弹出高级菜单！"), QStringLiteral("1")),
                          {QStringLiteral("直接输入要售出的手机串号："), QStringLiteral("请在下表内选择要售出的手机串号："),
                           QStringLiteral("欲售出手机串号"), QStringLiteral("该商品销售记录(&H)"),
                           QStringLiteral("点击查看该商品销售历史记录！")},
                          SalesSelection::LineChecks()),
      Lbldqkc(StockLabel), Edtxsjg(PriceEdit), Edtxssl(QuantityEdit), Lblghs(SalesLineDialog::SupplierLabel(this))
{
    SalesLineDialog::WarnBelowCost(this);
    FixedDialog(this);
}

void Tfrmxssp_select_add::ShowHistory() { ShowSalesHistory(goods()); }

void Tfrmxssp_select_add::AddCandidate(const DocumentLine& line)
{
    SalesLine l = line;
    // The supplier is not carried by the generic line, so it is copied from the label that PickRow
    // filled.
    l.supplier = Lblghs->text();
    SalesSelection::AddCandidate(l);
}
