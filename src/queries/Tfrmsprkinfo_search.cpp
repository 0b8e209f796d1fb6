/*
 * Detail search dialog of the purchase query: each box is bound to a column of the detail list,
 * and all of them go as one filter to the window's LoadDetail, whose result is the dialog's
 * result.
 */
#include "Tfrmsprkinfo_search.h"
#include "Tfrmsprkinfo.h"

Tfrmsprkinfo_search* frmsprkinfo_search = nullptr;

Tfrmsprkinfo_search::Tfrmsprkinfo_search(Tfrmsprkinfo* window)
    : TCriteriaSearchDialog(window, QStringLiteral("商品采购明细信息查询"),
                            [window](const SearchFilter& f) { return window->LoadDetail(f); })
{
    setObjectName(QStringLiteral("frmsprkinfo_search"));
    using M = SearchCriteria;
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    // These lists read the colour, warehouse, supplier and staff tables directly, not through
    // Sql::InEntryOrder as the customer statement dialog does.
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"), QStringLiteral("select ys from ys"));
    Edtcd = addEdit("Edtcd", QStringLiteral("产    地："), QStringLiteral("cd"));
    Cmbck = addList("Cmbck", QStringLiteral("仓库名称："), QStringLiteral("ck"), QStringLiteral("select ckmc from ckxx"));
    Cmbghs = addList("Cmbghs", QStringLiteral("供 货 商："), QStringLiteral("ghs"), QStringLiteral("select ghsmc from ghsxx"));
    Cmbjsr = addList("Cmbjsr", QStringLiteral("经 手 人："), QStringLiteral("jsr"), QStringLiteral("select xm from ygxx"));
    // A serial number is found as a part of the line's serial list.
    Edtch = addEdit("Edtch", QStringLiteral("串    号："), QStringLiteral("ch"), M::SerialPart);
    // The date range is given 7 here, where the customer statement dialog gives 30.
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 7);
    // Only the two purchase document types can be chosen, matching the two kinds of rows in the
    // purchase list.
    Cmbdjlx = addChoice("Cmbdjlx", QStringLiteral("单据类型："), QStringLiteral("djlx"),
                        {QStringLiteral("采购入库"), QStringLiteral("采购退货")});
    Edtdjh = addEdit("Edtdjh", QStringLiteral("单 据 号："), QStringLiteral("djh"));
    finish();
}
