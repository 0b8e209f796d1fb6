/*
 * Declares the stock-in manager's search: goods criteria first, then the document columns. Name
 * criteria draw their choices from the master tables in entry order.
 */
#include "Tfrmcgrk_manage_search.h"
#include "EntryOrder.h"

Tfrmcgrk_manage_search* frmcgrk_manage_search = nullptr;

Tfrmcgrk_manage_search::Tfrmcgrk_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmcgrk_manage_search"));
    Declaration d;
    d.group = QStringLiteral("采购入库查询");
    d.listName = "Cmbfkfs";
    d.criteria = GoodsCriteria();
    // Each criterion pairs a caption with the stock-in column it filters.
    d.criteria << TextCriterion(QStringLiteral("入库单号"), QStringLiteral("rkid"))
               << NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")))
               << NamesCriterion(QStringLiteral("收货仓库"), QStringLiteral("shck"),
                                 Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")))
               << DatesCriterion(QStringLiteral("入库日期"), QStringLiteral("rkrq"))
               << ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs"))
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx")))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
