#include "Tfrmspjxczhinfo_search.h"
#include "MessageService.h"
#include "PurchaseSalesStockSummary.h"
#include "Sql.h"
#include "StatementPage.h"
#include "TextUtil.h"
#include "yldata.h"

Tfrmspjxczhinfo_search* frmspjxczhinfo_search = nullptr;

Tfrmspjxczhinfo_search::Tfrmspjxczhinfo_search(QWidget* parent)
    : TStatementSearchDialog(parent, QStringLiteral("商品进销存综合查询"))
{
    setObjectName(QStringLiteral("frmspjxczhinfo_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("sprkinfo.spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("sprkinfo.xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("sprkinfo.ys"),
                    StatementPage::NameList(QStringLiteral("select ys from ys order by rowid")), true);
    finish();
}

bool Tfrmspjxczhinfo_search::RunSearch(const StatementSearch& search)
{
    try {
        WaitCursor wait;
        const QueryStatement s = PurchaseSalesStockSummary::Statement(&search);
        DM->AQRTemp->setSQL(s.sql, s.params);
        DM->AQRTemp->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
    return true;
}
