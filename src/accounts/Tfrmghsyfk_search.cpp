#include "Tfrmghsyfk_search.h"

Tfrmghsyfk_search* frmghsyfk_search = nullptr;

Tfrmghsyfk_search::Tfrmghsyfk_search(TDocumentManager* list) : TManagerSearchDialog(list)
{
    setObjectName(QStringLiteral("frmghsyfk_search"));
    Declaration d;
    d.group = QStringLiteral("供货商应付款查询");
    d.listName = "Cmbfkfs";
    // In the order of the stock-in table's columns.
    d.criteria = {TextCriterion(QStringLiteral("入库单号"), QStringLiteral("rkid")),
                  NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 QStringLiteral("select ghsmc from ghsxx order by rowid")),
                  NamesCriterion(QStringLiteral("收货仓库"), QStringLiteral("shck"),
                                 QStringLiteral("select ckmc from ckxx order by rowid")),
                  DatesCriterion(QStringLiteral("入库日期"), QStringLiteral("rkrq")),
                  ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs")),
                  NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 QStringLiteral("select xm from ygxx order by rowid")),
                  TextCriterion(QStringLiteral("备注"), QStringLiteral("bz")),
                  NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 QStringLiteral("select czy from operator order by rowid"))};
    declare(d);
}
