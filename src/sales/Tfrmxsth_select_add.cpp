/*
 * Fills in one new return candidate from a single sales record. LoadRecord shows the sale's
 * number, salesperson and source warehouse, then hands the goods, charged price, returnable count
 * and serials on offer to the generic line dialog. When the dialog is accepted, AddCandidate
 * passes the line and the stored record to SalesReturnSelection under SalesReturnNumber.
 */
#include "Tfrmxsth_select_add.h"
#include "FixedDialog.h"
#include "SalesReturnLineDialog.h"
#include "Tfrmxssp_select_xsinfo.h"
#include "share.h"
#include <QLabel>

Tfrmxsth_select_add* frmxsth_select_add = nullptr;

namespace {
// Creates a hidden, named label that carries a value of the record without showing it.
QLabel* hiddenLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->hide();
    return l;
}
}

Tfrmxsth_select_add::Tfrmxsth_select_add(QWidget* parent)
    : TStockLineAddDialog(parent,
                          SalesReturnLineDialog::Declare("frmxsth_select_add", QStringLiteral("填写销售退货商品信息"),
                                                         "Edttsdj", QStringLiteral("单击鼠标右键，弹出高级菜单！"),
                                                         QStringLiteral("1")),
                          {QStringLiteral("直接输入要退货的手机串号："), QStringLiteral("请在下表内选择退售手机串号："),
                           QStringLiteral("退售手机串号"), QStringLiteral("该商品销售记录(&H)"),
                           QStringLiteral("点击查看该商品的销售历史记录！")},
                          SalesReturnSelection::LineChecks()),
      Lblxsid(SalesReturnLineDialog::SaleNumberLabel(this)), Lblxssl(StockLabel), Edttsdj(PriceEdit),
      Edttssl(QuantityEdit), Lblgmjsr(hiddenLabel(this, "Lblgmjsr")), Lblchck(hiddenLabel(this, "Lblchck"))
{
    FixedDialog(this);
}

void Tfrmxsth_select_add::LoadRecord(const SalesReturnSelection::SalesRecord& record, qint64 returnable,
                                     const QStringList& serials)
{
    // The record is kept because AddCandidate needs it after the dialog closes.
    record_ = record;
    Lblxsid->setText(record.xsid);
    Lblgmjsr->setText(record.jsr);
    Lblchck->setText(record.chck);
    // The last argument is the part of the record that has already gone. For example, a record of
    // 5 pieces with 3 still returnable passes 2.
    LoadGoods(record.goods, record.dw, record.cd, SalesReturnSelection::ChargedPrice(record), returnable, serials,
              record.sl - returnable);
    // The only phone the record can give back is the one meant.
    if (CheckList->count() == 1)
        CheckList->setAllTicked(true);
}

void Tfrmxsth_select_add::ShowHistory() { ShowSalesHistory(goods()); }

void Tfrmxsth_select_add::AddCandidate(const DocumentLine& line)
{
    SalesReturnSelection::AddCandidate(record_, line, SalesReturnNumber);
}
