/*
 * Sets up the search dialog for the supplier refunds-due list. It declares the group caption, the
 * combo name and one criterion per column of the refund-due table, then calls declare().
 */
#include "Tfrmghsysk_search.h"
#include "EntryOrder.h"

Tfrmghsysk_search* frmghsysk_search = nullptr;

Tfrmghsysk_search::Tfrmghsysk_search(TDocumentManager* list) : TManagerSearchDialog(list)
{
    setObjectName(QStringLiteral("frmghsysk_search"));
    Declaration d;
    d.group = QStringLiteral("供货商应退款查询");
    // 单据类型 offers exactly three fixed choices, 退货单, 价保单 and 返利单, the kinds Tfrmghsysk::OpenDetails
    // tells apart. Supplier, handler and operator names come from ghsxx, ygxx and operator through
    // Sql::InEntryOrder.
    d.listName = "Cmbfkfs";
    // In the order of the refund-due table's columns.
    d.criteria = {ChoiceCriterion(QStringLiteral("单据类型"), QStringLiteral("djlx"),
                                  {QStringLiteral("退货单"), QStringLiteral("价保单"), QStringLiteral("返利单")}),
                  TextCriterion(QStringLiteral("单据编号"), QStringLiteral("djid")),
                  DatesCriterion(QStringLiteral("开单日期"), QStringLiteral("kdrq")),
                  NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx"))),
                  ModeCriterion(QStringLiteral("退款方式"), QStringLiteral("tkfs")),
                  NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))),
                  TextCriterion(QStringLiteral("备注"), QStringLiteral("bz")),
                  NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))};
    declare(d);
}
