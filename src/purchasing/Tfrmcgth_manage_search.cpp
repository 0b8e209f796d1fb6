#include "Tfrmcgth_manage_search.h"

Tfrmcgth_manage_search* frmcgth_manage_search = nullptr;

Tfrmcgth_manage_search::Tfrmcgth_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmcgth_manage_search"));
    Declaration d;
    d.group = QStringLiteral("采购退货查询");
    d.listName = "Cmbtkfs";
    d.criteria = GoodsCriteria();
    d.criteria << TextCriterion(QStringLiteral("退货单号"), QStringLiteral("thid"))
               << NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 QStringLiteral("select ghsmc from ghsxx order by rowid"))
               << NamesCriterion(QStringLiteral("退货仓库"), QStringLiteral("thck"),
                                 QStringLiteral("select ckmc from ckxx order by rowid"))
               << DatesCriterion(QStringLiteral("退货日期"), QStringLiteral("thrq"))
               << ModeCriterion(QStringLiteral("退款方式"), QStringLiteral("tkfs"))
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 QStringLiteral("select xm from ygxx order by rowid"))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 QStringLiteral("select czy from operator order by rowid"))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
