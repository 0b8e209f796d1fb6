/*
 * Sets up the search dialog of the stocktaking manager by filling one Declaration with its group
 * caption, its list box name and its criteria, then calling declare. The goods criteria come
 * first, then the stocktaking's own columns.
 */
#include "Tfrmkcpdmanage_search.h"
#include "EntryOrder.h"

Tfrmkcpdmanage_search* frmkcpdmanage_search = nullptr;

Tfrmkcpdmanage_search::Tfrmkcpdmanage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmkcpdmanage_search"));
    Declaration d;
    d.group = QStringLiteral("库存盘点查询");
    d.listName = "Cmbtj";
    d.criteria = GoodsCriteria();
    // Each criterion pairs a caption with the column it filters. The three name criteria offer
    // warehouses, employees and operators in entry order through Sql::InEntryOrder.
    d.criteria << TextCriterion(QStringLiteral("盘点单号"), QStringLiteral("pddh"))
               << DatesCriterion(QStringLiteral("盘点日期"), QStringLiteral("pdrq"))
               << NamesCriterion(QStringLiteral("盘点仓库"), QStringLiteral("pdck"),
                                 Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")))
               << NamesCriterion(QStringLiteral("盘点人"), QStringLiteral("pdr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx")))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
