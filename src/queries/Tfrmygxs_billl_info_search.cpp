/*
 * Search dialog of the staff-handled sales window: warehouse, customer, staff, document date, type
 * and number, handed as one filter to the window's LoadList, whose result is the dialog's result.
 */
#include "Tfrmygxs_billl_info_search.h"
#include "Tfrmygxs_bill_info.h"

Tfrmygxs_billl_info_search* frmygxs_billl_info_search = nullptr;

Tfrmygxs_billl_info_search::Tfrmygxs_billl_info_search(Tfrmygxs_bill_info* window)
    : TCriteriaSearchDialog(window, QStringLiteral("员工经手销售明细信息查询"),
                            [window](const SearchFilter& f) { return window->LoadList(f); })
{
    setObjectName(QStringLiteral("frmygxs_billl_info_search"));
    Cmbck = addList("Cmbck", QStringLiteral("仓库名称："), QStringLiteral("ck"), QStringLiteral("select ckmc from ckxx"));
    // Bound to kh, the same partner column the purchase dialog binds its supplier list to.
    Cmbkh = addList("Cmbkh", QStringLiteral("客    户："), QStringLiteral("kh"), QStringLiteral("select khmc from khxx"));
    Cmbjsr = addList("Cmbjsr", QStringLiteral("经 手 人："), QStringLiteral("jsr"), QStringLiteral("select xm from ygxx"));
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 7);
    // Only the two sales document types can be chosen.
    Cmbdjlx = addChoice("Cmbdjlx", QStringLiteral("单据类型："), QStringLiteral("djlx"),
                        {QStringLiteral("销售出库"), QStringLiteral("销售退货")});
    Edtdjh = addEdit("Edtdjh", QStringLiteral("单 据 号："), QStringLiteral("djh"));
    finish();
}
