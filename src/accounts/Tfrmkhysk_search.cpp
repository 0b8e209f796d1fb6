#include "Tfrmkhysk_search.h"

Tfrmkhysk_search* frmkhysk_search = nullptr;

Tfrmkhysk_search::Tfrmkhysk_search(TDocumentManager* list) : TManagerSearchDialog(list)
{
    setObjectName(QStringLiteral("frmkhysk_search"));
    Declaration d;
    d.group = QStringLiteral("客户应收款查询");
    d.listName = "Cmblx";
    // In the order of the sales table's columns.
    d.criteria = {TextCriterion(QStringLiteral("销售单号"), QStringLiteral("xsid")),
                  NamesCriterion(QStringLiteral("客户"), QStringLiteral("kh"),
                                 QStringLiteral("select khmc from khxx order by rowid")),
                  NamesCriterion(QStringLiteral("出货仓库"), QStringLiteral("chck"),
                                 QStringLiteral("select ckmc from ckxx order by rowid")),
                  DatesCriterion(QStringLiteral("销售日期"), QStringLiteral("xsrq")),
                  ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs")),
                  ChoiceCriterion(QStringLiteral("销售类型"), QStringLiteral("xslx"),
                                  {QStringLiteral("零售"), QStringLiteral("批发")}),
                  NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 QStringLiteral("select xm from ygxx order by rowid")),
                  TextCriterion(QStringLiteral("备注"), QStringLiteral("bz")),
                  NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 QStringLiteral("select czy from operator order by rowid"))};
    declare(d);
}
