/*
 * Builds the search dialog of the customer price-protection and rebate manager. It fills one
 * declaration with the searchable columns and hands it to declare once. Each criterion pairs a
 * caption with a column. The name pickers take their choices in entry order from the customer,
 * staff and operator tables, while payment method and document type offer fixed lists. The global
 * pointer below is not set by this constructor.
 */
#include "Tfrmkhjb_fl_manage_search.h"
#include "EntryOrder.h"

Tfrmkhjb_fl_manage_search* frmkhjb_fl_manage_search = nullptr;

Tfrmkhjb_fl_manage_search::Tfrmkhjb_fl_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmkhjb_fl_manage_search"));
    Declaration d;
    d.group = QStringLiteral("客户价保、返利查询");
    d.listName = "Cmbdjlx";
    d.criteria << TextCriterion(QStringLiteral("单据编号"), QStringLiteral("djid"))
               << DatesCriterion(QStringLiteral("开单日期"), QStringLiteral("kdrq"))
               << NamesCriterion(QStringLiteral("客户名称"), QStringLiteral("khmc"),
                                 Sql::InEntryOrder(QStringLiteral("select khmc from khxx")))
               << NamesCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs"),
                                 QStringList{QStringLiteral("现付"), QStringLiteral("挂帐")})
               << ChoiceCriterion(QStringLiteral("单据类型"), QStringLiteral("djlx"),
                                  {QStringLiteral("价保"), QStringLiteral("返利")})
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx")))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")));
    declare(d);
}
