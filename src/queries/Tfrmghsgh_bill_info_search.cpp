#include "Tfrmghsgh_bill_info_search.h"
#include "StatementPage.h"
#include "Tfrmghsgh_bill_info.h"

Tfrmghsgh_bill_info_search* frmghsgh_bill_info_search = nullptr;

Tfrmghsgh_bill_info_search::Tfrmghsgh_bill_info_search(QWidget* parent)
    : TStatementSearchDialog(parent, QStringLiteral("供货商供货情况查询"))
{
    setObjectName(QStringLiteral("frmghsgh_bill_info_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"),
                    StatementPage::NameList(QStringLiteral("select ys from ys order by rowid")), false);
    Cmbghs = addList("Cmbghs", QStringLiteral("供 货 商："), QStringLiteral("ghs"),
                     StatementPage::NameList(QStringLiteral("select ghsmc from ghsxx order by rowid")), false);
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"));
    finish();
}

bool Tfrmghsgh_bill_info_search::RunSearch(const StatementSearch& search)
{
    if (frmghsgh_bill_info)
        frmghsgh_bill_info->SearchDeliveries(search.Condition());
    return true;
}
