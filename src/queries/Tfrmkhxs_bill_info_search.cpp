/*
 * Builds the 查询 dialog of the customer statement window: goods name, model, colour and customer
 * boxes and a sales date range, handed as one condition to SearchPurchases of the open statement
 * window.
 */
#include "Tfrmkhxs_bill_info_search.h"
#include "EntryOrder.h"
#include "Tfrmkhxs_bill_info.h"

Tfrmkhxs_bill_info_search* frmkhxs_bill_info_search = nullptr;

Tfrmkhxs_bill_info_search::Tfrmkhxs_bill_info_search(QWidget* parent)
    : TCriteriaSearchDialog(parent, QStringLiteral("客户商品购买情况查询"), [](const SearchFilter& condition) {
          // Returns true even when no statement window exists, so the dialog treats the search as
          // done and the condition is simply dropped.
          if (frmkhxs_bill_info)
              frmkhxs_bill_info->SearchPurchases(condition);
          return true;
      })
{
    setObjectName(QStringLiteral("frmkhxs_bill_info_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    // The colour and customer lists come through Sql::InEntryOrder, so they list entries in the
    // order they were entered.
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"),
                    Sql::InEntryOrder(QStringLiteral("select ys from ys")), false);
    Cmbkh = addList("Cmbkh", QStringLiteral("客户名称："), QStringLiteral("kh"),
                    Sql::InEntryOrder(QStringLiteral("select khmc from khxx")), false);
    addDates(QStringLiteral("销售日期："), QStringLiteral("kdrq"), 30);
    finish();
}
