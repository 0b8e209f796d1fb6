/*
 * A window that lists every serial in stock in a grid over DM->AQRTemp. FormShow and the refresh
 * button reopen the full list. The search button opens a dialog that reopens the same dataset with
 * conditions, so the grid shows whichever query ran last. Export and print go through the page and
 * work on what is shown.
 */
#include "Tfrmchsearch.h"
#include "Guarded.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "SerialDistribution.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmchsearch_search.h"
#include "yldata.h"
#include <QToolButton>

Tfrmchsearch* frmchsearch = nullptr;

Tfrmchsearch::Tfrmchsearch(QWidget* parent)
    : TQueryWindow(parent, {"frmchsearch", QStringLiteral("手机串号分布"), {960, 560}, {DM->AQRTemp}})
{
    TQueryPage::Declaration d;
    d.separatorBeforeExport = true;
    page_ = setPage(d);

    // The texts are, in order, for nothing to export, the export question, the sheet title and
    // nothing to print.
    DBGridEh1 = page_->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的数据！"), QStringLiteral("确实要导出手机串号分布数据到EXCEL文件吗？"),
                                             QStringLiteral("手机串号分布一览"), QStringLiteral("表格内没有要打印的数据！")});
    DBGridEh1->setDataSet(DM->AQRTemp);
    // The label in this column's footer goes with the count in the next column's footer, which
    // gives the number of serials listed.
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 230).footerText(QStringLiteral("共有串号(个)："));
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110).footerCount();
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    DBGridEh1->addColumn(QStringLiteral("rq"), QStringLiteral("入库日期"), 80);
    DBGridEh1->addColumn(QStringLiteral("ch"), QStringLiteral("串号"), 140);
    DBGridEh1->addColumn(QStringLiteral("ck"), QStringLiteral("所在仓库"), 120);
    DBGridEh1->addColumn(QStringLiteral("ghs"), QStringLiteral("供货商"), 210);

    connect(TBtnSearch, &QToolButton::clicked, this, &Tfrmchsearch::TBtnSearchClick);
    // Refresh drops any search conditions, because FormShow opens the unfiltered list.
    connect(TBtnRefresh, &QToolButton::clicked, this, &Tfrmchsearch::FormShow);
}

void Tfrmchsearch::FormShow()
{
    // Guarded catches the failure of the open, and the wait cursor lasts only for the open.
    Guarded([&] {
        WaitCursor wait;
        SerialDistribution::Open(DM->AQRTemp);
    });
}

void Tfrmchsearch::TBtnSearchClick()
{
    ShowHeld<Tfrmchsearch_search>(frmchsearch_search, this);
}

void Tfrmchsearch::TBtnExportClick() { page_->ExportShown(); }

void Tfrmchsearch::TBtnPrintClick() { page_->PrintShown(); }
