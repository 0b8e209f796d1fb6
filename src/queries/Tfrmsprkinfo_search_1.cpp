/*
 * Summary search dialog of the purchase query: goods name, model, colour and document date, handed
 * as one filter to the window's LoadSummary, whose result is the dialog's result.
 */
#include "Tfrmsprkinfo_search_1.h"
#include "Tfrmsprkinfo.h"

Tfrmsprkinfo_search_1* frmsprkinfo_search_1 = nullptr;

Tfrmsprkinfo_search_1::Tfrmsprkinfo_search_1(Tfrmsprkinfo* window)
    : TCriteriaSearchDialog(window, QStringLiteral("商品采购汇总信息查询"),
                            [window](const SearchFilter& f) { return window->LoadSummary(f); })
{
    setObjectName(QStringLiteral("frmsprkinfo_search_1"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"), QStringLiteral("select ys from ys"));
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 7);
    finish();
}
