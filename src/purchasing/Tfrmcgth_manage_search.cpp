/*
 * Declares the purchase-return search on the shared search dialog: the goods criteria first, then
 * one criterion for each column of the return list, each naming the column it filters. The
 * supplier, warehouse, handler and operator lists come from their master tables in entry order.
 */
#include "Tfrmcgth_manage_search.h"
#include "EntryOrder.h"

Tfrmcgth_manage_search* frmcgth_manage_search = nullptr;

Tfrmcgth_manage_search::Tfrmcgth_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmcgth_manage_search"));
    Declaration d;
    d.group = QStringLiteral("采购退货查询");
    d.listName = "Cmbtkfs";
    // criteria starts as GoodsCriteria, so the list criteria are appended after it with << and the
    // goods criteria stay first.
    d.criteria = GoodsCriteria();
    d.criteria << TextCriterion(QStringLiteral("退货单号"), QStringLiteral("thid"))
               << NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")))
               << NamesCriterion(QStringLiteral("退货仓库"), QStringLiteral("thck"),
                                 Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")))
               << DatesCriterion(QStringLiteral("退货日期"), QStringLiteral("thrq"))
               << ModeCriterion(QStringLiteral("退款方式"), QStringLiteral("tkfs"))
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx")))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
