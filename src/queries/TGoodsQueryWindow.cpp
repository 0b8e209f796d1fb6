/*
 * Shows the goods purchase or goods sales lines of saved documents in one of two grids on a shared
 * query page. DBGridEh1 lists each line from DM->AQRTemp, and DBGridEh2 sums them per goods item
 * from DM->AQRTemp2; Rdo1 and Rdo2 choose which grid is shown. The side picks the statements built
 * by query_ and, for sales only, adds the profit columns and the double-click hint. Searching is
 * left to the subclass's OpenDetailSearch and OpenSummarySearch, which load through LoadDetail and
 * LoadSummary. A detail row can open its serial list or a reprint preview of its document, whose
 * lines go into DM->AQRTemp3.
 */
#include "TGoodsQueryWindow.h"
#include "GridActions.h"
#include "MessageService.h"
#include "Report.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmkcdb_chinfo.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QRadioButton>
#include <QToolButton>

namespace {
void tell(const QString& text, const QString& title = QStringLiteral("提示"))
{
    MessageBox(text, title, Mb::Ok | Mb::IconInformation);
}
}

TGoodsQueryWindow::TGoodsQueryWindow(QWidget* parent, GoodsQuery::Side side, const Declaration& d)
    : TQueryWindow(parent, {d.objectName, d.caption, {1180, 620}, {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp3, DM->AQRTemp4}}),
      query_(side), decl_(d)
{
    TQueryPage::Declaration pd;
    pd.tools = {{"TBtnChinfo", QStringLiteral("查看串号(&I)")}, {"TBtnDJinfo", QStringLiteral("查看详单(&D)")}};
    pd.detail = d.detail;
    pd.summary = d.summary;
    page_ = setPage(pd);
    TBtnChinfo = page_->tool("TBtnChinfo");
    TBtnDJinfo = page_->tool("TBtnDJinfo");
    Rdo1 = page_->Detail;
    Rdo2 = page_->Summary;
    connect(TBtnSearch, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnRefreshClick);
    connect(TBtnChinfo, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnChinfoClick);
    connect(TBtnDJinfo, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnDJinfoClick);
    connect(Rdo1, &QRadioButton::clicked, this, &TGoodsQueryWindow::Rdo1Click);
    connect(Rdo2, &QRadioButton::clicked, this, &TGoodsQueryWindow::Rdo2Click);

    const bool sales = side == GoodsQuery::Sales;
    const QString what = sales ? QStringLiteral("销售") : QStringLiteral("采购");
    // Builds a grid's texts from the mode caption. For the purchase side with mode 采购明细 and shown
    // 明细, the export message reads 采购明细表格内没有要导出的数据！ and the title reads 商品采购明细情况一览.
    const auto texts = [&](const QString& mode, const char* shown) {
        return TQueryPage::GridTexts{QStringLiteral("%1表格内没有要导出的数据！").arg(mode), QString(),
                                     QStringLiteral("商品%1%2情况一览").arg(what, QString::fromUtf8(shown)),
                                     QStringLiteral("%1表格内没有要打印的数据！").arg(mode)};
    };
    // Only the sales side shows the double-click hint, but the double-click connection below is
    // made for both sides.
    DBGridEh1 = page_->addGrid("DBGridEh1", texts(d.detail, "明细"), sales ? QStringLiteral("双击查看单据！") : QString());
    DBGridEh1->setDataSet(DM->AQRTemp);
    TDBGrid* g = DBGridEh1;
    g->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130).footerText(QStringLiteral("单据合计："));
    g->addColumn(QStringLiteral("djlx"), QStringLiteral("单据类型"), 70).footerCount();
    g->addColumn(QStringLiteral("kdrq"), QStringLiteral("开单日期"), 80);
    g->addColumn(d.partnerField, d.partnerTitle, 150);
    g->addColumn(QStringLiteral("ck"), QStringLiteral("仓库名称"), 90);
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 170);
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 50);
    g->addColumn(QStringLiteral("dj"), d.priceTitle, 90).money();
    g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 50).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 110).money().footerSum();
    if (sales)
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 100).money().footerSum();
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    g->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    g->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 60);
    // Double-clicking a detail row runs the same reprint as the 查看详单 button, with the same checks.
    connect(DBGridEh1, &TDBGrid::DblClick, this, &TGoodsQueryWindow::TBtnDJinfoClick);

    DBGridEh2 = page_->addGrid("DBGridEh2", texts(d.summary, "汇总"));
    DBGridEh2->setDataSet(DM->AQRTemp2);
    g = DBGridEh2;
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 220).footerText(QStringLiteral("合计："));
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    g->addColumn(QStringLiteral("sl"), d.summaryQuantityTitle, 80).number().footerSum();
    g->addColumn(QStringLiteral("zje"), d.summaryAmountTitle, 130).money().footerSum();
    if (sales)
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 120).money().footerSum();
}

// Both loaders pass their own dataset and the statement built from the filter to the base Load.
// The default empty filter gives the full list, which FormShow and Rdo2Click ask for.
bool TGoodsQueryWindow::LoadDetail(const SearchFilter& filter) { return Load(DM->AQRTemp, query_.Detail(filter)); }

bool TGoodsQueryWindow::LoadSummary(const SearchFilter& filter) { return Load(DM->AQRTemp2, query_.Summary(filter)); }

// Shows the detail grid and reloads it without a filter, so any earlier detail search is dropped.
void TGoodsQueryWindow::FormShow()
{
    page_->showGrid(DBGridEh1);
    Rdo1->setChecked(true);
    LoadDetail();
}

// Only switches the grid; the detail rows stay as they were last loaded, filtered or not.
void TGoodsQueryWindow::Rdo1Click()
{
    Rdo1->setChecked(true);
    page_->showGrid(DBGridEh1);
}

// Unlike Rdo1Click, this reloads, so each switch to the summary shows the full summary and drops
// an earlier summary search.
void TGoodsQueryWindow::Rdo2Click()
{
    Rdo2->setChecked(true);
    page_->showGrid(DBGridEh2);
    LoadSummary();
}

// Refresh reloads whichever list is shown, in both cases without a filter.
void TGoodsQueryWindow::TBtnRefreshClick()
{
    if (Rdo1->isChecked())
        FormShow();
    else
        Rdo2Click();
}

void TGoodsQueryWindow::TBtnSearchClick()
{
    if (Rdo1->isChecked())
        OpenDetailSearch();
    else
        OpenSummarySearch();
}

void TGoodsQueryWindow::TBtnExportClick() { page_->ExportShown(); }

void TGoodsQueryWindow::TBtnPrintClick() { page_->PrintShown(); }

// Summary rows are sums per goods item and have no single document line, so serial numbers are
// offered only in the detail view.
void TGoodsQueryWindow::TBtnChinfoClick()
{
    if (Rdo2->isChecked()) {
        tell(QStringLiteral("汇总显示下不能查看串号！"));
        return;
    }
    ShowSerialList(DM->AQRTemp);
}

void TGoodsQueryWindow::TBtnDJinfoClick()
{
    if (Rdo2->isChecked()) {
        tell(QStringLiteral("汇总显示下不能查看详单！"));
        return;
    }
    TADOQuery* q = DM->AQRTemp;
    // No open dataset, no rows, or no current row (RecNo below zero) each end with the
    // declaration's message instead of a reprint.
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        tell(decl_.nothingToReprint, QStringLiteral("提醒"));
        return;
    }
    // The current row's document number yields the template, the memo texts and the statement of
    // its lines. The lines are opened into DM->AQRTemp3 before the report reads them. A DbError or
    // MoneyOverflow thrown along the way ends in an error message and no preview.
    try {
        const GoodsQuery::Reprint r = query_.ReprintOf(q->FieldByName(QStringLiteral("djh")).toString());
        DM->AQRTemp3->setSQL(r.lines.sql, r.lines.params);
        DM->AQRTemp3->Open();
        Report report(r.templateName);
        for (const auto& [memo, text] : r.memos)
            report.SetReportMemo(memo, text);
        report.setLines(DM->AQRTemp3);
        report.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
    }
}
