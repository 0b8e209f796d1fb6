/*
 * Sets up the search dialog for the customer receivables list. It declares the group caption, the
 * Cmblx combo name and one criterion per column of the sales table, then calls declare().
 */
#include "Tfrmkhysk_search.h"
#include "EntryOrder.h"

Tfrmkhysk_search* frmkhysk_search = nullptr;

Tfrmkhysk_search::Tfrmkhysk_search(TDocumentManager* list) : TManagerSearchDialog(list)
{
    setObjectName(QStringLiteral("frmkhysk_search"));
    Declaration d;
    d.group = QStringLiteral("客户应收款查询");
    // 销售类型 is limited to two fixed choices, 零售 and 批发. Customer, warehouse, handler and operator
    // names come from khxx, ckxx, ygxx and operator through Sql::InEntryOrder, while 销售单号 and 备注
    // are free text.
    d.listName = "Cmblx";
    // In the order of the sales table's columns.
    d.criteria = {TextCriterion(QStringLiteral("销售单号"), QStringLiteral("xsid")),
                  NamesCriterion(QStringLiteral("客户"), QStringLiteral("kh"),
                                 Sql::InEntryOrder(QStringLiteral("select khmc from khxx"))),
                  NamesCriterion(QStringLiteral("出货仓库"), QStringLiteral("chck"),
                                 Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx"))),
                  DatesCriterion(QStringLiteral("销售日期"), QStringLiteral("xsrq")),
                  ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs")),
                  ChoiceCriterion(QStringLiteral("销售类型"), QStringLiteral("xslx"),
                                  {QStringLiteral("零售"), QStringLiteral("批发")}),
                  NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))),
                  TextCriterion(QStringLiteral("备注"), QStringLiteral("bz")),
                  NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))};
    declare(d);
}
