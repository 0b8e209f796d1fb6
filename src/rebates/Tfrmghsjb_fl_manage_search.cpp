/*
 * Search dialog of the supplier price-protection and rebate manager: TManagerSearchDialog is given
 * the manager and a declaration that lists which column each criterion filters and how its values
 * are offered.
 */
#include "Tfrmghsjb_fl_manage_search.h"
#include "EntryOrder.h"

Tfrmghsjb_fl_manage_search* frmghsjb_fl_manage_search = nullptr;

Tfrmghsjb_fl_manage_search::Tfrmghsjb_fl_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmghsjb_fl_manage_search"));
    Declaration d;
    d.group = QStringLiteral("供货商价保、返利查询");
    d.listName = "Cmbdjlx";
    // Each criterion names a column of the combined list. Supplier, handler and operator names
    // come from queries wrapped in Sql::InEntryOrder, the refund mode is fixed to 现付 (paid now)
    // and 挂帐 (on account), and the document type is a choice between 价保 and 返利.
    d.criteria << TextCriterion(QStringLiteral("单据编号"), QStringLiteral("djid"))
               << DatesCriterion(QStringLiteral("开单日期"), QStringLiteral("kdrq"))
               << NamesCriterion(QStringLiteral("供货商名称"), QStringLiteral("ghsmc"),
                                 Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")))
               << NamesCriterion(QStringLiteral("退款方式"), QStringLiteral("tkfs"),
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
