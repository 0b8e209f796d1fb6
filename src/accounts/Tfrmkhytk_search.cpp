/*
 * Sets up the search dialog for the customer payables list. It turns listEditable off for the
 * Cmbfkfs combo, declares one criterion per column of the payable table, then calls declare().
 */
#include "Tfrmkhytk_search.h"

Tfrmkhytk_search* frmkhytk_search = nullptr;

Tfrmkhytk_search::Tfrmkhytk_search(TDocumentManager* list) : TManagerSearchDialog(list)
{
    setObjectName(QStringLiteral("frmkhytk_search"));
    Declaration d;
    d.group = QStringLiteral("客户应退款查询");
    d.listName = "Cmbfkfs";
    // Here customer, handler and operator are plain TextCriterion fields with no name list. 单据类型
    // keeps the three fixed kinds 退货单, 价保单 and 返利单.
    d.listEditable = false;
    // In the order of the payable table's columns.
    d.criteria = {ChoiceCriterion(QStringLiteral("单据类型"), QStringLiteral("djlx"),
                                  {QStringLiteral("退货单"), QStringLiteral("价保单"), QStringLiteral("返利单")}),
                  TextCriterion(QStringLiteral("单据编号"), QStringLiteral("djid")),
                  DatesCriterion(QStringLiteral("开单日期"), QStringLiteral("kdrq")),
                  TextCriterion(QStringLiteral("客户"), QStringLiteral("kh")),
                  ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs")),
                  TextCriterion(QStringLiteral("经手人"), QStringLiteral("jsr")),
                  TextCriterion(QStringLiteral("备注"), QStringLiteral("bz")),
                  TextCriterion(QStringLiteral("操作员"), QStringLiteral("czy"))};
    declare(d);
}
