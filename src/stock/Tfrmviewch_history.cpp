/*
 * Serial number history dialog. The serial typed or scanned into EdtCh goes to
 * SerialHistory::Search, whose statement and parameters are opened on DM->AQRTemp4, the grid's
 * query. Viewing the current row reads its bj mark and djh number, picks a report template by the
 * mark, and has SerialHistory fill it, with DM->AQRTemp3 passed along, before previewing. Closing
 * by any path closes AQRTemp3, AQRTemp4 and AQRTemp5.
 */
#include "Tfrmviewch_history.h"
#include "GridActions.h"
#include "MessageService.h"
#include "Report.h"
#include "SerialHistory.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "ToolBarButton.h"
#include "yldata.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Tfrmviewch_history* frmviewch_history = nullptr;

namespace {
// Every notice in this window is an information box with only an OK button.
void tell(const QString& text) { MessageBox(text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation); }
}

Tfrmviewch_history::Tfrmviewch_history(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmviewch_history"));
    setWindowTitle(QStringLiteral("手机串号综合查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1260, 640);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnViewDJ = ToolBarButton(ToolBar1, "TBtnViewDJ", QStringLiteral("查看单据(&V)"));
    TBtnExport = ToolBarButton(ToolBar1, "TBtnExport", QStringLiteral("导出EXCEL(&E)"));
    ToolBar1->addSeparator();
    TBtnClose = ToolBarButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    connect(TBtnViewDJ, &QToolButton::clicked, this, &Tfrmviewch_history::TBtnViewDJClick);
    connect(TBtnExport, &QToolButton::clicked, this, &Tfrmviewch_history::TBtnExportClick);
    // Close goes through reject, so it reaches done and FormClose.
    connect(TBtnClose, &QToolButton::clicked, this, &QDialog::reject);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel(QStringLiteral("输入要查询的手机串号："), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdtCh = new QLineEdit(panel);
    EdtCh->setObjectName(QStringLiteral("EdtCh"));
    EdtCh->setMinimumWidth(260);
    Label1->setBuddy(EdtCh);
    BtnSearch = new QPushButton(QStringLiteral("查询(&S)"), panel);
    BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
    // With autoDefault off this button never becomes the default, so Enter in EdtCh searches
    // through returnPressed alone.
    BtnSearch->setAutoDefault(false);
    connect(BtnSearch, &QPushButton::clicked, this, &Tfrmviewch_history::BtnSearchClick);
    // A scanner ends the serial with Enter: that searches.
    connect(EdtCh, &QLineEdit::returnPressed, this, &Tfrmviewch_history::BtnSearchClick);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(Label1);
    row->addWidget(EdtCh);
    row->addWidget(BtnSearch);
    row->addStretch(1);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSet(DM->AQRTemp4);
    DBGridEh1->setToolTip(QStringLiteral("双击查看单据！"));
    TDBGrid* g = DBGridEh1;
    g->addColumn(QStringLiteral("djlx"), QStringLiteral("单据类型"), 80).footerText(QStringLiteral("合计："));
    g->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130).footerCount();
    g->addColumn(QStringLiteral("kdrq"), QStringLiteral("开单日期"), 80);
    g->addColumn(QStringLiteral("ghs"), QStringLiteral("供货商名称"), 220);
    g->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 120);
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 240);
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    g->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    g->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 70);
    // A double click runs the same view as the 查看单据 button.
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmviewch_history::TBtnViewDJClick);

    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(panel);
    layout->addWidget(DBGridEh1, 1);
    // Focus starts in the serial box, ready for typing or a scanner.
    EdtCh->setFocus();
}

void Tfrmviewch_history::BtnSearchClick()
{
    // Invisible characters pasted alone are no serial either.
    if (SerialKey(EdtCh->text()).isEmpty()) {
        tell(QStringLiteral("请输入要查询的手机串号！"));
        EdtCh->setFocus();
        return;
    }
    try {
        WaitCursor wait;
        // The check above uses SerialKey, but Search receives EdtCh's raw text. On a DbError only
        // the message is shown.
        const BoundSql s = SerialHistory::Search(EdtCh->text());
        DM->AQRTemp4->setSQL(s.sql, s.params);
        DM->AQRTemp4->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmviewch_history::TBtnViewDJClick()
{
    const TADOQuery* q = DM->AQRTemp4;
    // A closed query means no search has been opened. The user is asked for a serial, not told
    // that the grid is empty.
    if (!q->Active()) {
        tell(QStringLiteral("请输入要查询的手机串号！"));
        EdtCh->setFocus();
        return;
    }
    if (q->RecordCount() == 0 || q->RecNo() < 0) {
        tell(QStringLiteral("表格内没有要查看的单据数据！"));
        return;
    }
    // The row's bj mark chooses the template, and an empty template name ends here without any
    // message.
    const QString mark = q->FieldByName(QStringLiteral("bj")).toString();
    const QString templateName = SerialHistory::TemplateOf(mark);
    if (templateName.isEmpty())
        return;
    try {
        Report report(templateName);
        // The preview appears only when FillReport returns true. Money overflow is reported with
        // its own text, apart from database errors.
        if (SerialHistory::FillReport(report, mark, q->FieldByName(QStringLiteral("djh")).toString(), DM->AQRTemp3))
            report.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
    }
}

void Tfrmviewch_history::TBtnExportClick()
{
    ExportGridToExcel(DBGridEh1, DBGridToExcel1, QStringLiteral("表格内没有要导出的数据！"));
}

void Tfrmviewch_history::FormClose()
{
    // These are the document query AQRTemp4 and the two queries used in filling the report, all
    // shared through DM.
    for (TADOQuery* q : {DM->AQRTemp3, DM->AQRTemp4, DM->AQRTemp5})
        q->Close();
}

void Tfrmviewch_history::closeEvent(QCloseEvent* e)
{
    // The title-bar close comes here, and accept or reject reach done below, so both paths close
    // the queries.
    FormClose();
    QDialog::closeEvent(e);
}

void Tfrmviewch_history::done(int r)
{
    FormClose();
    QDialog::done(r);
}
