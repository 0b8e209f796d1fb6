#include "Tfrmspjxczhinfo_search.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "PurchaseSalesStockSummary.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

Tfrmspjxczhinfo_search* frmspjxczhinfo_search = nullptr;

// The goods criteria are applied to every table of the summary by its own
// columns, so the dialog hands over the criteria rather than one condition.
Tfrmspjxczhinfo_search::Tfrmspjxczhinfo_search(QWidget* parent)
    : TCriteriaSearchDialog(parent, QStringLiteral("商品进销存综合查询"), [this](const SearchFilter&) { return RunSearch(); })
{
    setObjectName(QStringLiteral("frmspjxczhinfo_search"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("sprkinfo.spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("sprkinfo.xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("sprkinfo.ys"),
                    Sql::InEntryOrder(QStringLiteral("select ys from ys")), true);
    finish();
}

bool Tfrmspjxczhinfo_search::RunSearch()
{
    PurchaseSalesStockSummary::Goods goods{Edtspmc->text(), Edtxhgg->text(), Cmbys->currentText(), Opt2->isChecked()};
    return Guarded([&] {
        WaitCursor wait;
        const QueryStatement s = PurchaseSalesStockSummary::Statement(&goods);
        DM->AQRTemp->setSQL(s.sql, s.params);
        DM->AQRTemp->Open();
    });
}
