#include "Tfrmcgrk_manage_search.h"

Tfrmcgrk_manage_search* frmcgrk_manage_search = nullptr;

Tfrmcgrk_manage_search::Tfrmcgrk_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmcgrk_manage_search"));
    Declaration d;
    d.group = QStringLiteral("采购入库查询");
    d.listName = "Cmbfkfs";
    d.criteria = GoodsCriteria();
    d.criteria << TextCriterion(QStringLiteral("入库单号"), QStringLiteral("rkid"))
               << NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 QStringLiteral("select ghsmc from ghsxx order by rowid"))
               << NamesCriterion(QStringLiteral("收货仓库"), QStringLiteral("shck"),
                                 QStringLiteral("select ckmc from ckxx order by rowid"))
               << DatesCriterion(QStringLiteral("入库日期"), QStringLiteral("rkrq"))
               << ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs"))
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 QStringLiteral("select xm from ygxx order by rowid"))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 QStringLiteral("select czy from operator order by rowid"))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
