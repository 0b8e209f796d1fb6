/*
 * Declares the 销售退货查询 dialog of the return manager. It starts with the shared goods criteria, then
 * adds one criterion per column of the return list: number, customer, warehouse, date range,
 * payment mode, staff member, operator and note.
 */
#include "Tfrmxsth_manage_search.h"
#include "EntryOrder.h"

Tfrmxsth_manage_search* frmxsth_manage_search = nullptr;

Tfrmxsth_manage_search::Tfrmxsth_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmxsth_manage_search"));
    Declaration d;
    d.group = QStringLiteral("销售退货查询");
    d.listName = "Cmbdownlist";
    d.criteria = GoodsCriteria();
    // The customer, warehouse, staff and operator criteria offer names from their master tables,
    // listed in the order those names were entered.
    d.criteria << TextCriterion(QStringLiteral("退售单号"), QStringLiteral("tsid"))
               << NamesCriterion(QStringLiteral("客户名称"), QStringLiteral("kh"),
                                 Sql::InEntryOrder(QStringLiteral("select khmc from khxx")))
               << NamesCriterion(QStringLiteral("收货仓库"), QStringLiteral("shck"),
                                 Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")))
               << DatesCriterion(QStringLiteral("退售日期"), QStringLiteral("tsrq"))
               << ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs"))
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx")))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
