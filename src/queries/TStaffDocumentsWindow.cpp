/*
 * Lists the documents handled by staff on one side, sales or purchases, in DBGridEh1 over
 * DM->AQRTemp, and the lines of the current document in DBGridEh2 over DM->AQRTemp2. FormShow
 * first has docs_ rebuild the list table, then loads it. Every change of current row and every
 * reset of the list runs DataSource1DataChange, which reloads or closes the lines. The print
 * button opens a menu: one entry reprints the current document using the lines already loaded, and
 * the other prints the rows of DBGridEh1 after fetching them all.
 */
#include "TStaffDocumentsWindow.h"
#include "Guarded.h"
#include "BaseSet.h"
#include "GridActions.h"
#include "GridRows.h"
#include "MessageService.h"
#include "Report.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "yldata.h"
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {
void tell(const QString& text) { MessageBox(text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation); }
}

TStaffDocumentsWindow::TStaffDocumentsWindow(QWidget* parent, StaffDocuments::Side side, const Declaration& d)
    : TQueryWindow(parent, {d.objectName, d.caption, {1180, 640}, {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp3, DM->AQRTemp4}}),
      docs_(side), decl_(d)
{
    TQueryPage::Declaration pd;
    pd.printsGrid = false;   // 打印 offers one document or all of them
    pd.tools = {{"TBtnChinfo", QStringLiteral("查看串号(&I)")}};
    pd.linesBelow = true;
    page_ = setPage(pd);
    TBtnChinfo = page_->tool("TBtnChinfo");
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PrintOneAction = PopupMenu2->addAction(QStringLiteral("打印单个单据"));
    PrintOneAction->setObjectName(QLatin1String(d.printOneName));
    PrintAllAction = PopupMenu2->addAction(QStringLiteral("打印所有单据"));
    PrintAllAction->setObjectName(QLatin1String(d.printAllName));
    // InstantPopup makes a plain click on the print button open its menu, so printing always goes
    // through one of the two entries.
    TBtnPrint->setMenu(PopupMenu2);
    TBtnPrint->setPopupMode(QToolButton::InstantPopup);
    connect(PrintOneAction, &QAction::triggered, this, &TStaffDocumentsWindow::PrintOneClick);
    connect(PrintAllAction, &QAction::triggered, this, &TStaffDocumentsWindow::PrintAllClick);
    connect(TBtnSearch, &QToolButton::clicked, this, &TStaffDocumentsWindow::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &TStaffDocumentsWindow::TBtnRefreshClick);
    connect(TBtnChinfo, &QToolButton::clicked, this, &TStaffDocumentsWindow::ViewSerials);

    const bool sales = side == StaffDocuments::Sales;
    // The list grid gets only its empty-export message, since printing goes through the menu.
    DBGridEh1 = page_->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的数据！"), {}, {}, {}});
    DBGridEh1->setDataSet(DM->AQRTemp);
    TDBGrid* g = DBGridEh1;
    g->addColumn(QStringLiteral("djh"), QStringLiteral("单据编号"), 130).footerText(QStringLiteral("单据合计："));
    g->addColumn(QStringLiteral("kdrq"), QStringLiteral("开单日期"), 80).footerCount();
    g->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 60);
    g->addColumn(QStringLiteral("djlx"), QStringLiteral("单据类型"), 70);
    g->addColumn(QStringLiteral("fkfs"), QStringLiteral("付款方式"), 60);
    // For purchases the partner column sits after the payment way; for sales it follows the profit
    // column, which only sales has.
    if (!sales)
        g->addColumn(QStringLiteral("kh"), d.partnerTitle, 160);
    g->addColumn(QStringLiteral("ck"), QStringLiteral("仓库名称"), 90);
    g->addColumn(QStringLiteral("ysje"), d.due, 125).money().footerSum();
    g->addColumn(QStringLiteral("ys"), d.paid, 125).money().footerSum();
    g->addColumn(QStringLiteral("wsje"), d.outstanding, 115).money().footerSum();
    if (sales) {
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 120).money().footerSum();
        g->addColumn(QStringLiteral("kh"), d.partnerTitle, 160);
    }
    g->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 70);
    g->addColumn(QStringLiteral("bz"), QStringLiteral("备注"), 160);

    DBGridEh2 = page_->addGrid("DBGridEh2", {}, QStringLiteral("双击商品或单击鼠标右键查看商品串号！"));
    DBGridEh2->setDataSet(DM->AQRTemp2);
    g = DBGridEh2;
    g->addColumn(QStringLiteral("djid"), QStringLiteral("单据编号"), 130).footerText(QStringLiteral("商品合计："));
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 200).footerCount();
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    g->addColumn(d.priceField, QStringLiteral("单价"), 90).money();
    g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 100).money().footerSum();
    g->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 70);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SubMenu_ViewCh = PopupMenu1->addAction(QStringLiteral("查看串号(&C)"));
    SubMenu_ViewCh->setObjectName(QStringLiteral("SubMenu_ViewCh"));
    connect(SubMenu_ViewCh, &QAction::triggered, this, &TStaffDocumentsWindow::ViewSerials);
    DBGridEh2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is relative to the grid's viewport, so it is mapped from the viewport
    // to place the menu at the cursor.
    connect(DBGridEh2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh2->viewport()->mapToGlobal(p)); });
    connect(DBGridEh2, &TDBGrid::DblClick, this, &TStaffDocumentsWindow::ViewSerials);

    // Both signals are needed. currentChanged follows moves between documents, and modelReset
    // follows reloads from search or refresh, including an empty result, where the lines are
    // closed.
    connect(DM->AQRTemp, &TADOQuery::currentChanged, this, &TStaffDocumentsWindow::DataSource1DataChange);
    connect(DM->AQRTemp, &QAbstractItemModel::modelReset, this, &TStaffDocumentsWindow::DataSource1DataChange);
}

// The rebuild runs first so that the list read afterwards holds the documents saved since.
// LoadList runs whatever the rebuild's outcome.
void TStaffDocumentsWindow::FormShow()
{
    Guarded([&] {
        WaitCursor wait;
        docs_.Rebuild();
    });
    LoadList();
}

bool TStaffDocumentsWindow::LoadList(const SearchFilter& filter) { return Load(DM->AQRTemp, StaffDocuments::List(filter)); }

// True only with an open list that has rows and a current row; the lines, the reprint and the
// printed list all depend on it.
bool TStaffDocumentsWindow::hasDocuments() const
{
    const TADOQuery* q = DM->AQRTemp;
    return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0;
}

void TStaffDocumentsWindow::DataSource1DataChange()
{
    TADOQuery* q = DM->AQRTemp;
    if (!hasDocuments()) {
        DM->AQRTemp2->Close();
        return;
    }
    Guarded([&] {
        WaitCursor wait;
        // A document's lines are asked for by its number together with its type, so both are read
        // from the current list row.
        const QueryStatement s = docs_.Lines(q->FieldByName(QStringLiteral("djh")).toString(),
                                             q->FieldByName(QStringLiteral("djlx")).toString());
        DM->AQRTemp2->setSQL(s.sql, s.params);
        DM->AQRTemp2->Open();
    });
}

void TStaffDocumentsWindow::ViewSerials()
{
    const TADOQuery* lines = DM->AQRTemp2;
    // An open but empty lines dataset is refused like a closed one.
    if (!lines->Active() || lines->RecordCount() == 0) {
        tell(QStringLiteral("没有要查看串号的商品资料！"));
        return;
    }
    ShowSerialList(lines);
}

void TStaffDocumentsWindow::TBtnSearchClick() { OpenSearch(); }

void TStaffDocumentsWindow::TBtnRefreshClick() { LoadList(); }

void TStaffDocumentsWindow::TBtnExportClick() { page_->ExportShown(); }

// The report takes DM->AQRTemp2 as it stands, that is, the lines DataSource1DataChange loaded for
// the current row.
void TStaffDocumentsWindow::PrintOneClick()
{
    if (!hasDocuments()) {
        tell(QStringLiteral("表格内没有要打印的单据！"));
        return;
    }
    // A DbError or MoneyOverflow from building the reprint ends in an error message and no
    // preview.
    try {
        const TADOQuery* q = DM->AQRTemp;
        const StaffDocuments::Reprint r = docs_.ReprintOf(q->FieldByName(QStringLiteral("djh")).toString(),
                                                          q->FieldByName(QStringLiteral("djlx")).toString());
        Report report(r.templateName);
        for (const auto& [memo, text] : r.memos)
            report.SetReportMemo(memo, text);
        report.setLines(DM->AQRTemp2);
        report.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
    }
}

void TStaffDocumentsWindow::PrintAllClick()
{
    if (!hasDocuments()) {
        tell(QStringLiteral("表格内没有要打印的单据！"));
        return;
    }
    // FetchAll has its own block so the wait cursor ends before the preview opens. The report's
    // lines come from DBGridEh1 through GridRows rather than from the dataset, under the company
    // name stored as gs_name.
    Guarded([&] {
        {
            // The list is printed whole: what is not read yet is read first.
            WaitCursor wait;
            DM->AQRTemp->FetchAll();
        }
        Report report(decl_.listTemplate);
        report.SetReportMemo(QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name")));
        const GridRows rows(DBGridEh1);
        report.setLines(&rows);
        report.preview(this);
    });
}
