/*
 * Builds the goods-sold search dialog, whose callback hands each condition to SearchGoodsSold of
 * the open supplier statement window and returns true whether or not one is open.
 */
#include "Tfrmghsgh_bill_sellinfo_search.h"
#include "EntryOrder.h"
#include "Tfrmghsgh_bill_info.h"

Tfrmghsgh_bill_sellinfo_search* frmghsgh_bill_sellinfo_search = nullptr;

Tfrmghsgh_bill_sellinfo_search::Tfrmghsgh_bill_sellinfo_search(QWidget* parent)
    : TCriteriaSearchDialog(parent, QStringLiteral("供货商商品销售情况查询"), [](const SearchFilter& condition) {
          if (frmghsgh_bill_info)
              frmghsgh_bill_info->SearchGoodsSold(condition);
          return true;
      })
{
    setObjectName(QStringLiteral("frmghsgh_bill_sellinfo_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    // Colour and supplier carry SearchCriteria::AlwaysExact, so they are compared exactly whatever
    // the match mode, while the deliveries dialog leaves them to the mode.
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"),
                    Sql::InEntryOrder(QStringLiteral("select ys from ys")), false, SearchCriteria::AlwaysExact);
    Cmbghs = addList("Cmbghs", QStringLiteral("供 货 商："), QStringLiteral("ghs"),
                     Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")), false, SearchCriteria::AlwaysExact);
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 30);
    finish();
}
