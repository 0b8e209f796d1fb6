#include "TGoodsQueryWindow.h"
#include "GridActions.h"
#include "MessageService.h"
#include "Report.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "Tfrmkcdb_chinfo.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* toolButton(QToolBar* bar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

void tell(const QString& text, const QString& title = QStringLiteral("提示"))
{
    MessageBox(text, title, Mb::Ok | Mb::IconInformation);
}
}

TGoodsQueryWindow::TGoodsQueryWindow(QWidget* parent, GoodsQuery::Side side, const Declaration& d)
    : QDialog(parent), query_(side), decl_(d)
{
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1180, 620);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnSearch = toolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"));
    TBtnRefresh = toolButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    TBtnExport = toolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"));
    TBtnPrint = toolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    TBtnChinfo = toolButton(ToolBar1, "TBtnChinfo", QStringLiteral("查看串号(&I)"));
    TBtnDJinfo = toolButton(ToolBar1, "TBtnDJinfo", QStringLiteral("查看详单(&D)"));
    TBtnClose = toolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    ToolBar1->addSeparator();
    auto* panel = new QWidget(ToolBar1);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(12, 0, 12, 0);
    Rdo1 = new QRadioButton(d.detail, panel);
    Rdo1->setObjectName(QStringLiteral("Rdo1"));
    Rdo2 = new QRadioButton(d.summary, panel);
    Rdo2->setObjectName(QStringLiteral("Rdo2"));
    pl->addWidget(Rdo1);
    pl->addWidget(Rdo2);
    ToolBar1->addWidget(panel);
    connect(TBtnSearch, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnRefreshClick);
    connect(TBtnExport, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnExportClick);
    connect(TBtnPrint, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnPrintClick);
    connect(TBtnChinfo, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnChinfoClick);
    connect(TBtnDJinfo, &QToolButton::clicked, this, &TGoodsQueryWindow::TBtnDJinfoClick);
    connect(TBtnClose, &QToolButton::clicked, this, &QDialog::reject);
    connect(Rdo1, &QRadioButton::clicked, this, &TGoodsQueryWindow::Rdo1Click);
    connect(Rdo2, &QRadioButton::clicked, this, &TGoodsQueryWindow::Rdo2Click);

    const bool sales = side == GoodsQuery::Sales;
    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSet(DM->AQRTemp);
    if (sales)
        DBGridEh1->setToolTip(QStringLiteral("双击查看单据！"));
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
    connect(DBGridEh1, &TDBGrid::DblClick, this, &TGoodsQueryWindow::TBtnDJinfoClick);

    DBGridEh2 = new TDBGrid(this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setDataSet(DM->AQRTemp2);
    g = DBGridEh2;
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 220).footerText(QStringLiteral("合计："));
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    g->addColumn(QStringLiteral("sl"), d.summaryQuantityTitle, 80).number().footerSum();
    g->addColumn(QStringLiteral("zje"), d.summaryAmountTitle, 130).money().footerSum();
    if (sales)
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 120).money().footerSum();
    DBGridEh2->hide();

    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1);
    layout->addWidget(DBGridEh2);
}

void TGoodsQueryWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

bool TGoodsQueryWindow::load(TADOQuery* q, const QueryStatement& s)
{
    try {
        WaitCursor wait;
        q->setSQL(s.sql, s.params);
        q->OpenForGrid();
        return true;
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
}

bool TGoodsQueryWindow::LoadDetail(const SearchFilter& filter) { return load(DM->AQRTemp, query_.Detail(filter)); }

bool TGoodsQueryWindow::LoadSummary(const SearchFilter& filter) { return load(DM->AQRTemp2, query_.Summary(filter)); }

void TGoodsQueryWindow::FormShow()
{
    DBGridEh2->hide();
    DBGridEh1->show();
    Rdo1->setChecked(true);
    LoadDetail();
}

void TGoodsQueryWindow::Rdo1Click()
{
    Rdo1->setChecked(true);
    DBGridEh2->hide();
    DBGridEh1->show();
}

void TGoodsQueryWindow::Rdo2Click()
{
    Rdo2->setChecked(true);
    DBGridEh1->hide();
    DBGridEh2->show();
    LoadSummary();
}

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

void TGoodsQueryWindow::TBtnExportClick()
{
    const bool detail = Rdo1->isChecked();
    ExportGridToExcel(detail ? DBGridEh1 : DBGridEh2, DBGridToExcel1,
                      QStringLiteral("%1表格内没有要导出的数据！").arg(detail ? decl_.detail : decl_.summary));
}

void TGoodsQueryWindow::TBtnPrintClick()
{
    const bool detail = Rdo1->isChecked();
    const QString what = query_.side() == GoodsQuery::Purchases ? QStringLiteral("采购") : QStringLiteral("销售");
    PrintGridWithPreview(detail ? DBGridEh1 : DBGridEh2,
                         QStringLiteral("商品%1%2情况一览").arg(what, detail ? QStringLiteral("明细") : QStringLiteral("汇总")),
                         QStringLiteral("%1表格内没有要打印的数据！").arg(detail ? decl_.detail : decl_.summary), this);
}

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
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        tell(decl_.nothingToReprint, QStringLiteral("提醒"));
        return;
    }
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

void TGoodsQueryWindow::FormClose()
{
    for (TADOQuery* q : {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp3, DM->AQRTemp4})
        q->Close();
}

void TGoodsQueryWindow::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

void TGoodsQueryWindow::done(int r)
{
    FormClose();
    QDialog::done(r);
}
