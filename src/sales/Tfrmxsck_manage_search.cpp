/*
 * Declares the search criteria for the sales-outbound query dialog. The constructor builds one
 * Declaration, starting from the goods criteria and then appending criteria for the sales list's
 * columns in the order the dialog lists them, and hands it to declare() once. Each name criterion
 * takes its choices from a lookup query passed through Sql::InEntryOrder. The global pointer
 * starts null and is not set here.
 */
#include "Tfrmxsck_manage_search.h"
#include "EntryOrder.h"
#include "SalesSave.h"

Tfrmxsck_manage_search* frmxsck_manage_search = nullptr;

Tfrmxsck_manage_search::Tfrmxsck_manage_search(TDocumentManager* manager) : TManagerSearchDialog(manager)
{
    setObjectName(QStringLiteral("frmxsck_manage_search"));
    Declaration d;
    d.group = QStringLiteral("销售出库查询");
    d.listName = "Cmbdownlist";
    // The goods criteria come first, and the appended column criteria follow them in this exact
    // order.
    d.criteria = GoodsCriteria();
    // Each criterion pairs a caption with a column name; the column names are used exactly as
    // written here.
    d.criteria << TextCriterion(QStringLiteral("销售单号"), QStringLiteral("xsid"))
               << NamesCriterion(QStringLiteral("客户名称"), QStringLiteral("kh"),
                                 Sql::InEntryOrder(QStringLiteral("select khmc from khxx")))
               << NamesCriterion(QStringLiteral("出货仓库"), QStringLiteral("chck"),
                                 Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")))
               << DatesCriterion(QStringLiteral("销售日期"), QStringLiteral("xsrq"))
               << ModeCriterion(QStringLiteral("付款方式"), QStringLiteral("fkfs"))
               << ChoiceCriterion(QStringLiteral("销售类型"), QStringLiteral("xslx"),
                                  {SalesSave::Retail, SalesSave::Wholesale})
               << NamesCriterion(QStringLiteral("经手人"), QStringLiteral("jsr"),
                                 Sql::InEntryOrder(QStringLiteral("select xm from ygxx")))
               << NamesCriterion(QStringLiteral("操作员"), QStringLiteral("czy"),
                                 Sql::InEntryOrder(QStringLiteral("select czy from operator")))
               << TextCriterion(QStringLiteral("备注"), QStringLiteral("bz"));
    declare(d);
}
