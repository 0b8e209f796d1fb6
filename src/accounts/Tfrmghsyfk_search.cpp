/*
 * Sets up the search dialog for the supplier payables list. The constructor fills a declaration
 * with the group caption, the Cmbfkfs combo name and one criterion per stock-in column, then
 * passes it to declare().
 */
#include "Tfrmghsyfk_search.h"
#include "EntryOrder.h"

Tfrmghsyfk_search* frmghsyfk_search = nullptr;

Tfrmghsyfk_search::Tfrmghsyfk_search(TDocumentManager* list) : TManagerSearchDialog(list)
{
    setObjectName(QStringLiteral("frmghsyfk_search"));
    Declaration d;
    d.group = QStringLiteral("供货商应付款查询");
    // The name lists come from ghsxx's ghsmc for supplier, ckxx's ckmc for warehouse, ygxx's xm
    // for handler and operator's czy for operator, each wrapped in Sql::InEntryOrder. 入库单号 and 备注
    // are free text.
    d.listName = "Cmbfkfs";
    // In the order of the stock-in table's columns.
    d.criteria = {TextCriterion(QStringLiteral("入库单号"), QStringLiteral("rkid")),
                  NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx"))),
                  NamesCriterion(QStringLiteral("收货仓库"), QStringLiteral("shck"),
                                 Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx"))),
                  DatesCriterion(QStringLiteral("入库日期"), QStringLiteral("rkrq")),
                  ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs")),
                  NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))),
                  TextCriterion(QStringLiteral("备注"), QStringLiteral("bz")),
                  NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))};
    declare(d);
}
