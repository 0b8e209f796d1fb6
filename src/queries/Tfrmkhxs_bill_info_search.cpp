#include "Tfrmkhxs_bill_info_search.h"
#include "StatementPage.h"
#include "Tfrmkhxs_bill_info.h"

Tfrmkhxs_bill_info_search* frmkhxs_bill_info_search = nullptr;

Tfrmkhxs_bill_info_search::Tfrmkhxs_bill_info_search(QWidget* parent)
    : TStatementSearchDialog(parent, QStringLiteral("客户商品购买情况查询"))
{
    setObjectName(QStringLiteral("frmkhxs_bill_info_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"),
                    StatementPage::NameList(QStringLiteral("select ys from ys order by rowid")), false);
    Cmbkh = addList("Cmbkh", QStringLiteral("客户名称："), QStringLiteral("kh"),
                    StatementPage::NameList(QStringLiteral("select khmc from khxx order by rowid")), false);
    addDates(QStringLiteral("销售日期："), QStringLiteral("kdrq"));
    finish();
}

bool Tfrmkhxs_bill_info_search::RunSearch(const StatementSearch& search)
{
    if (frmkhxs_bill_info)
        frmkhxs_bill_info->SearchPurchases(search.Condition());
    return true;
}
