/*
 * Detail search dialog of the sales query: each box is bound to a column of the detail list, and
 * all of them go as one filter to the window's LoadDetail, whose result is the dialog's result.
 */
#include "Tfrmxsspinfo_search.h"
#include "Tfrmxsspinfo.h"

Tfrmxsspinfo_search* frmxsspinfo_search = nullptr;

Tfrmxsspinfo_search::Tfrmxsspinfo_search(Tfrmxsspinfo* window)
    : TCriteriaSearchDialog(window, QStringLiteral("商品销售明细信息查询"),
                            [window](const SearchFilter& f) { return window->LoadDetail(f); })
{
    setObjectName(QStringLiteral("frmxsspinfo_search"));
    using M = SearchCriteria;
    Edtspmc = addEdit("Edtspmc", QStringLiteral("商品名称："), QStringLiteral("spmc"));
    Edtxhgg = addEdit("Edtxhgg", QStringLiteral("型号规格："), QStringLiteral("xhgg"));
    // These lists read the colour, warehouse, customer and staff tables directly, not through
    // Sql::InEntryOrder.
    Cmbys = addList("Cmbys", QStringLiteral("颜    色："), QStringLiteral("ys"), QStringLiteral("select ys from ys"));
    Edtcd = addEdit("Edtcd", QStringLiteral("产    地："), QStringLiteral("cd"));
    Cmbck = addList("Cmbck", QStringLiteral("仓库名称："), QStringLiteral("ck"), QStringLiteral("select ckmc from ckxx"));
    // Customers come from khxx and match the kh column of the sales lines.
    Cmbkh = addList("Cmbkh", QStringLiteral("客    户："), QStringLiteral("kh"), QStringLiteral("select khmc from khxx"));
    Cmbjsr = addList("Cmbjsr", QStringLiteral("经 手 人："), QStringLiteral("jsr"), QStringLiteral("select xm from ygxx"));
    // A serial number is found as a part of the line's serial list.
    Edtch = addEdit("Edtch", QStringLiteral("串    号："), QStringLiteral("ch"), M::SerialPart);
    addDates(QStringLiteral("开单日期："), QStringLiteral("kdrq"), 7);
    // Only the two sales document types can be chosen, matching the two kinds of rows in the sales
    // list.
    Cmbdjlx = addChoice("Cmbdjlx", QStringLiteral("单据类型："), QStringLiteral("djlx"),
                        {QStringLiteral("销售出库"), QStringLiteral("销售退货")});
    Edtdjh = addEdit("Edtdjh", QStringLiteral("单 据 号："), QStringLiteral("djh"));
    finish();
}
