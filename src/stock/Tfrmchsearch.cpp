#include "Tfrmchsearch.h"
#include "ShowHeld.h"
#include "GridActions.h"
#include "MessageService.h"
#include "SerialDistribution.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "Tfrmchsearch_search.h"
#include "yldata.h"
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Tfrmchsearch* frmchsearch = nullptr;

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
}

Tfrmchsearch::Tfrmchsearch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmchsearch"));
    setWindowTitle(QStringLiteral("手机串号分布"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(960, 560);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnSearch = toolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"));
    TBtnRefresh = toolButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    ToolBar1->addSeparator();
    TBtnExport = toolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"));
    TBtnPrint = toolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    TBtnClose = toolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSet(DM->AQRTemp);
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 230).footerText(QStringLiteral("共有串号(个)："));
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110).footerCount();
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    DBGridEh1->addColumn(QStringLiteral("rq"), QStringLiteral("入库日期"), 80);
    DBGridEh1->addColumn(QStringLiteral("ch"), QStringLiteral("串号"), 140);
    DBGridEh1->addColumn(QStringLiteral("ck"), QStringLiteral("所在仓库"), 120);
    DBGridEh1->addColumn(QStringLiteral("ghs"), QStringLiteral("供货商"), 210);
    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1, 1);

    connect(TBtnSearch, &QToolButton::clicked, this, &Tfrmchsearch::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &Tfrmchsearch::FormShow);
    connect(TBtnExport, &QToolButton::clicked, this, &Tfrmchsearch::TBtnExportClick);
    connect(TBtnPrint, &QToolButton::clicked, this, &Tfrmchsearch::TBtnPrintClick);
    connect(TBtnClose, &QToolButton::clicked, this, &QDialog::close);
}

void Tfrmchsearch::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfrmchsearch::FormShow()
{
    try {
        WaitCursor wait;
        SerialDistribution::Open(DM->AQRTemp);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmchsearch::TBtnSearchClick()
{
    ShowHeld<Tfrmchsearch_search>(frmchsearch_search, this);
}

void Tfrmchsearch::TBtnExportClick()
{
    ExportGridToExcel(DBGridEh1, DBGridToExcel1, QStringLiteral("表格内没有要导出的数据！"),
                      QStringLiteral("确实要导出手机串号分布数据到EXCEL文件吗？"));
}

void Tfrmchsearch::TBtnPrintClick()
{
    PrintGridWithPreview(DBGridEh1, QStringLiteral("手机串号分布一览"), QStringLiteral("表格内没有要打印的数据！"), this);
}

void Tfrmchsearch::FormClose() { DM->AQRTemp->Close(); }

void Tfrmchsearch::done(int r)
{
    FormClose();
    QDialog::done(r);
}
