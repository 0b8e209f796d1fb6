#include "Tfrmwxsl_sf_info.h"
#include "ShowHeld.h"
#include "GridActions.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "Tfrmwxsl_sf_info_search.h"
#include "yldata.h"
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Tfrmwxsl_sf_info* frmwxsl_sf_info = nullptr;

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

Tfrmwxsl_sf_info::Tfrmwxsl_sf_info(QWidget* parent, std::optional<QString> oneRepair)
    : QDialog(parent), OneRepair(std::move(oneRepair))
{
    setObjectName(QStringLiteral("frmwxsl_sf_info"));
    setWindowTitle(QStringLiteral("维修收费查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(800, 500);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnSearch = toolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"));
    TBtnRefresh = toolButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    ToolBar1->addSeparator();
    TBtnExport = toolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"));
    TBtnPrint = toolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    TBtnClose = toolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    connect(TBtnSearch, &QToolButton::clicked, this, &Tfrmwxsl_sf_info::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &Tfrmwxsl_sf_info::FormShow);
    connect(TBtnExport, &QToolButton::clicked, this, &Tfrmwxsl_sf_info::TBtnExportClick);
    connect(TBtnPrint, &QToolButton::clicked, this, &Tfrmwxsl_sf_info::TBtnPrintClick);
    connect(TBtnClose, &QToolButton::clicked, this, &QDialog::close);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->addColumn(QStringLiteral("wxrq"), QStringLiteral("维修日期"), 90).footerText(QStringLiteral("合计："));
    DBGridEh1->addColumn(QStringLiteral("wxdh"), QStringLiteral("维修单号"), 130).footerCount();
    DBGridEh1->addColumn(QStringLiteral("wxfy"), QStringLiteral("维修费用"), 90).money().footerSum();
    DBGridEh1->addColumn(QStringLiteral("wxr"), QStringLiteral("维修人"), 80);
    DBGridEh1->addColumn(QStringLiteral("wxxm"), QStringLiteral("维修项目"), 240);
    DBGridEh1->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 90);
    DBGridEh1->setDataSet(DM->AQRTemp4);
    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1);
    FormShow();
}

void Tfrmwxsl_sf_info::FormShow()
{
    try {
        WaitCursor wait;
        if (OneRepair)
            DM->AQRTemp4->setSQL(QStringLiteral("select * from wxdinfo where wxdh = ? order by ID"), {*OneRepair});
        else
            DM->AQRTemp4->setSQL(QStringLiteral("select * from wxdinfo order by ID"));
        DM->AQRTemp4->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmwxsl_sf_info::TBtnSearchClick()
{
    ShowHeld<Tfrmwxsl_sf_info_search>(frmwxsl_sf_info_search, this, OneRepair);
}

void Tfrmwxsl_sf_info::TBtnExportClick()
{
    ExportGridToExcel(DBGridEh1, DBGridToExcel1, QStringLiteral("表格内没有要导出的数据！"),
                      QStringLiteral("确实要导出维修收费数据到EXCEL文件吗？"));
}

void Tfrmwxsl_sf_info::TBtnPrintClick()
{
    PrintGridWithPreview(DBGridEh1, QStringLiteral("维修收费记录"), QStringLiteral("没有要打印的维修收费数据！"), this);
}

void Tfrmwxsl_sf_info::FormClose() { DM->AQRTemp4->Close(); }

void Tfrmwxsl_sf_info::done(int r)
{
    FormClose();
    QDialog::done(r);
}
