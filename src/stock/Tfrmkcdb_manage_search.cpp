/*
 * Declares the transfer manager's search. The goods criteria come first, then the transfer's own
 * criteria, each tied to its column in the saved transfers. The name lists are read from the
 * warehouse, staff and operator tables.
 */
#include "Tfrmkcdb_manage_search.h"
#include "EntryOrder.h"

Tfrmkcdb_manage_search* frmkcdb_manage_search = nullptr;

Tfrmkcdb_manage_search::Tfrmkcdb_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmkcdb_manage_search"));
    // One list, read once, serves both the source-warehouse and the target-warehouse criterion.
    const QString warehouses = Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx"));
    Declaration d;
    d.group = QStringLiteral("库存调拨查询");
    d.listName = "Cmbtj";
    d.criteria = GoodsCriteria();
    // The criteria are offered in the order they are streamed here, after the goods criteria.
    d.criteria << TextCriterion(QStringLiteral("调拨单号"), QStringLiteral("dbid"))
               << NamesCriterion(QStringLiteral("调出仓库"), QStringLiteral("dcck"), warehouses)
               << NamesCriterion(QStringLiteral("调入仓库"), QStringLiteral("drck"), warehouses)
               << DatesCriterion(QStringLiteral("调拨日期"), QStringLiteral("dbrq"))
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx")))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
