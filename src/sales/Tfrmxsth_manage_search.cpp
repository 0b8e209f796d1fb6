#include "Tfrmxsth_manage_search.h"

Tfrmxsth_manage_search* frmxsth_manage_search = nullptr;

Tfrmxsth_manage_search::Tfrmxsth_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmxsth_manage_search"));
    Declaration d;
    d.group = QStringLiteral("销售退货查询");
    d.listName = "Cmbdownlist";
    d.criteria = GoodsCriteria();
    d.criteria << TextCriterion(QStringLiteral("退售单号"), QStringLiteral("tsid"))
               << NamesCriterion(QStringLiteral("客户名称"), QStringLiteral("kh"),
                                 QStringLiteral("select khmc from khxx order by rowid"))
               << NamesCriterion(QStringLiteral("收货仓库"), QStringLiteral("shck"),
                                 QStringLiteral("select ckmc from ckxx order by rowid"))
               << DatesCriterion(QStringLiteral("退售日期"), QStringLiteral("tsrq"))
               << ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs"))
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 QStringLiteral("select xm from ygxx order by rowid"))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 QStringLiteral("select czy from operator order by rowid"))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
