#include "Tfrmghsgh_bill_sellinfo_search.h"
#include "StatementPage.h"
#include "Tfrmghsgh_bill_info.h"

Tfrmghsgh_bill_sellinfo_search* frmghsgh_bill_sellinfo_search = nullptr;

Tfrmghsgh_bill_sellinfo_search::Tfrmghsgh_bill_sellinfo_search(QWidget* parent)
    : TStatementSearchDialog(parent, QStringLiteral("供货商商品销售情况查询"))
{
    setObjectName(QStringLiteral("frmghsgh_bill_sellinfo_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"),
                    StatementPage::NameList(QStringLiteral("select ys from ys order by rowid")), false, true);
    Cmbghs = addList("Cmbghs", QStringLiteral("供 货 商："), QStringLiteral("ghs"),
                     StatementPage::NameList(QStringLiteral("select ghsmc from ghsxx order by rowid")), false, true);
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"));
    finish();
}

bool Tfrmghsgh_bill_sellinfo_search::RunSearch(const StatementSearch& search)
{
    if (frmghsgh_bill_info)
        frmghsgh_bill_info->SearchGoodsSold(search.Condition());
    return true;
}
