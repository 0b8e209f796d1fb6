/*
 * Search dialog of the staff-handled purchase window: warehouse, supplier, staff, document date,
 * type and number, handed as one filter to the window's LoadList, whose result is the dialog's
 * result.
 */
#include "Tfrmspthinfo_search.h"
#include "Tfrmspthinfo.h"

Tfrmspthinfo_search* frmspthinfo_search = nullptr;

Tfrmspthinfo_search::Tfrmspthinfo_search(Tfrmspthinfo* window)
    : TCriteriaSearchDialog(window, QStringLiteral("员工经手商品采购情况查询"),
                            [window](const SearchFilter& f) { return window->LoadList(f); })
{
    setObjectName(QStringLiteral("frmspthinfo_search"));
    Cmbck = addList("Cmbck", QStringLiteral("仓库名称："), QStringLiteral("ck"), QStringLiteral("select ckmc from ckxx"));
    // The supplier list is bound to kh, the same column the sales dialog binds its customer list
    // to, so the partner column is kh on both sides.
    Cmbghs = addList("Cmbghs", QStringLiteral("供 货 商："), QStringLiteral("kh"), QStringLiteral("select ghsmc from ghsxx"));
    Cmbjsr = addList("Cmbjsr", QStringLiteral("经 手 人："), QStringLiteral("jsr"), QStringLiteral("select xm from ygxx"));
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 7);
    // Only the two purchase document types can be chosen.
    Cmbdjlx = addChoice("Cmbdjlx", QStringLiteral("单据类型："), QStringLiteral("djlx"),
                        {QStringLiteral("采购入库"), QStringLiteral("采购退货")});
    Edtdjh = addEdit("Edtdjh", QStringLiteral("单 据 号："), QStringLiteral("djh"));
    finish();
}
