#include "Tfrmghsysk_search.h"

Tfrmghsysk_search* frmghsysk_search = nullptr;

Tfrmghsysk_search::Tfrmghsysk_search(TDocumentManager* list) : TManagerSearchDialog(list)
{
    setObjectName(QStringLiteral("frmghsysk_search"));
    Declaration d;
    d.group = QStringLiteral("供货商应退款查询");
    d.listName = "Cmbfkfs";
    // In the order of the refund-due table's columns.
    d.criteria = {ChoiceCriterion(QStringLiteral("单据类型"), QStringLiteral("djlx"),
                                  {QStringLiteral("退货单"), QStringLiteral("价保单"), QStringLiteral("返利单")}),
                  TextCriterion(QStringLiteral("单据编号"), QStringLiteral("djid")),
                  DatesCriterion(QStringLiteral("开单日期"), QStringLiteral("kdrq")),
                  NamesCriterion(QStringLiteral("供货商"), QStringLiteral("ghs"),
                                 QStringLiteral("select ghsmc from ghsxx order by rowid")),
                  ModeCriterion(QStringLiteral("退款方式"), QStringLiteral("tkfs")),
                  NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 QStringLiteral("select xm from ygxx order by rowid")),
                  TextCriterion(QStringLiteral("备注"), QStringLiteral("bz")),
                  NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 QStringLiteral("select czy from operator order by rowid"))};
    declare(d);
}
