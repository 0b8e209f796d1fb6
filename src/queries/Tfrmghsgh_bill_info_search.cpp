/*
 * Builds the deliveries search dialog. Its callback forwards each condition to SearchDeliveries of
 * the open supplier statement window and returns true even when none is open. The criteria are the
 * goods name, model, colour and supplier, the last two listed from their tables in entry order,
 * and a range over the document date kdrq.
 */
#include "Tfrmghsgh_bill_info_search.h"
#include "EntryOrder.h"
#include "Tfrmghsgh_bill_info.h"

Tfrmghsgh_bill_info_search* frmghsgh_bill_info_search = nullptr;

Tfrmghsgh_bill_info_search::Tfrmghsgh_bill_info_search(QWidget* parent)
    : TCriteriaSearchDialog(parent, QStringLiteral("供货商供货情况查询"), [](const SearchFilter& condition) {
          if (frmghsgh_bill_info)
              frmghsgh_bill_info->SearchDeliveries(condition);
          return true;
      })
{
    setObjectName(QStringLiteral("frmghsgh_bill_info_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"),
                    Sql::InEntryOrder(QStringLiteral("select ys from ys")), false);
    Cmbghs = addList("Cmbghs", QStringLiteral("供 货 商："), QStringLiteral("ghs"),
                     Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")), false);
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 30);
    finish();
}
