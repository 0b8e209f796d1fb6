/*
 * Summary search dialog of the sales query: goods name, model, colour and document date, handed as
 * one filter to the window's LoadSummary, whose result is the dialog's result.
 */
#include "Tfrmxsspinfo_search_1.h"
#include "Tfrmxsspinfo.h"

Tfrmxsspinfo_search_1* frmxsspinfo_search_1 = nullptr;

Tfrmxsspinfo_search_1::Tfrmxsspinfo_search_1(Tfrmxsspinfo* window)
    : TCriteriaSearchDialog(window, QStringLiteral("商品销售汇总信息查询"),
                            [window](const SearchFilter& f) { return window->LoadSummary(f); })
{
    setObjectName(QStringLiteral("frmxsspinfo_search_1"));
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"), QStringLiteral("select ys from ys"));
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 7);
    finish();
}
