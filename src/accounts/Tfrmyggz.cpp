#include "Tfrmyggz.h"
#include "ShowHeld.h"
#include "GridActions.h"
#include "MessageService.h"
#include "Payroll.h"
#include "Rights.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "Tfrmyggz_build.h"
#include "Tfrmyggz_jc_add.h"
#include "Tfrmyggz_jc_info.h"
#include "Tfrmyggz_search.h"
#include "yldata.h"
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Tfrmyggz* frmyggz = nullptr;

namespace {
QToolButton* toolButton(QToolBar* bar, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

void payColumns(TDBGrid* g, int width)
{
    for (const auto& [field, title] : {std::pair{"jbgz", "基本工资"}, {"btgz", "补贴工资"}, {"tcje", "提成金额"},
                                       {"jcje", "奖惩金额"}, {"hjje", "合计金额"}})
        g->addColumn(QLatin1String(field), QString::fromUtf8(title), width).money().footerSum();
}
}

Tfrmyggz::Tfrmyggz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmyggz"));
    setWindowTitle(QStringLiteral("员工工资及奖惩信息"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(980, 620);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnBuildGzb = toolButton(ToolBar1, "TBtnBuildGzb", QStringLiteral("生成工资表"), QStringLiteral("生成员工工资表"));
    TBtnAddJc = toolButton(ToolBar1, "TBtnAddJc", QStringLiteral("奖惩录入(&A)"), QStringLiteral("员工奖惩信息录入"));
    TBtnSearchJcInfo = toolButton(ToolBar1, "TBtnSearchJcInfo", QStringLiteral("奖惩信息(&I)"),
                                  QStringLiteral("查询所有员工奖惩信息"));
    TBtnDelete = toolButton(ToolBar1, "TBtnDelete", QStringLiteral("删除(&D)"),
                            QStringLiteral("删除选中月份的全部员工工资"));
    TBtnSearch = toolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"));
    TBtnRefresh = toolButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    TBtnExport = toolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"));
    TBtnPrint = toolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    TBtnClose = toolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    connect(TBtnBuildGzb, &QToolButton::clicked, this, &Tfrmyggz::TBtnBuildGzbClick);
    connect(TBtnAddJc, &QToolButton::clicked, this, &Tfrmyggz::TBtnAddJcClick);
    connect(TBtnSearchJcInfo, &QToolButton::clicked, this, &Tfrmyggz::TBtnSearchJcInfoClick);
    connect(TBtnDelete, &QToolButton::clicked, this, &Tfrmyggz::TBtnDeleteClick);
    connect(TBtnSearch, &QToolButton::clicked, this, &Tfrmyggz::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &Tfrmyggz::TBtnRefreshClick);
    connect(TBtnExport, &QToolButton::clicked, this, &Tfrmyggz::TBtnExportClick);
    connect(TBtnPrint, &QToolButton::clicked, this, &Tfrmyggz::TBtnPrintClick);
    connect(TBtnClose, &QToolButton::clicked, this, &Tfrmyggz::TBtnCloseClick);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSet(DM->AQRTemp);
    DBGridEh1->addColumn(QStringLiteral("yf"), QStringLiteral("月份"), 90);
    payColumns(DBGridEh1, 115);   // the footers sum many months

    DBGridEh2 = new TDBGrid(this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setDataSet(DM->AQRTemp2);
    DBGridEh2->setToolTip(QStringLiteral("双击员工所在行，录入奖惩信息；单击鼠标右键，弹出高级菜单！"));
    DBGridEh2->addColumn(QStringLiteral("yf"), QStringLiteral("月份"), 80).footerText(QStringLiteral("合计："));
    DBGridEh2->addColumn(QStringLiteral("gh"), QStringLiteral("员工工号"), 80).footerCount();
    DBGridEh2->addColumn(QStringLiteral("xm"), QStringLiteral("姓名"), 110);
    DBGridEh2->addColumn(QStringLiteral("zw"), QStringLiteral("职务"), 130);
    payColumns(DBGridEh2, 95);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SubMenu_JCSearch = PopupMenu1->addAction(QStringLiteral("当前员工奖惩信息查询(&I)"));
    SubMenu_JCSearch->setObjectName(QStringLiteral("SubMenu_JCSearch"));
    connect(SubMenu_JCSearch, &QAction::triggered, this, &Tfrmyggz::SubMenu_JCSearchClick);
    DBGridEh2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh2->viewport()->mapToGlobal(p)); });
    connect(DBGridEh2, &TDBGrid::DblClick, this, &Tfrmyggz::DBGridEh2DblClick);

    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    // Every change of the current month row shows that month's staff.
    connect(DM->AQRTemp, &TADOQuery::currentChanged, this, [this] {
        if (!holdStaffList_)
            DataSource1DataChange();
    });

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(DBGridEh1);
    split->addWidget(DBGridEh2);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(split);
}

void Tfrmyggz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfrmyggz::FormShow()
{
    try {
        WaitCursor wait;
        holdStaffList_ = true;
        DM->AQRTemp->setSQL(QStringLiteral("select * from ygz order by yf"));
        DM->AQRTemp->Open();
        holdStaffList_ = false;
        reloadStaffList();
    } catch (const DbError& e) {
        holdStaffList_ = false;
        ShowError(e.message());
    }
}

void Tfrmyggz::reloadStaffList()
{
    TADOQuery* months = DM->AQRTemp;
    if (!months->Active() || months->RecordCount() == 0 || months->RecNo() < 0) {
        DM->AQRTemp2->Close();
        return;
    }
    DM->AQRTemp2->setSQL(QStringLiteral("select * from ygz_info where yf=?"),
                         {months->FieldByName(QStringLiteral("yf")).toString()});
    DM->AQRTemp2->Open();
}

void Tfrmyggz::DataSource1DataChange()
{
    try {
        WaitCursor wait;
        reloadStaffList();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmyggz::rereadLists()
{
    TADOQuery* months = DM->AQRTemp;
    TADOQuery* staff = DM->AQRTemp2;
    const QString month = months->FieldByName(QStringLiteral("yf")).toString();
    const QVariant staffRow = staff->FieldByName(QStringLiteral("ID"));
    const bool staffOpen = staff->Active();
    try {
        WaitCursor wait;
        holdStaffList_ = true;
        if (months->Active()) {
            months->Open();
            LocateRow(months, QStringLiteral("yf"), month);
        }
        holdStaffList_ = false;
        if (staffOpen) {
            staff->Open();
            LocateRow(staff, QStringLiteral("ID"), staffRow.toString());
        }
    } catch (const DbError& e) {
        holdStaffList_ = false;
        ShowError(e.message());
    }
}

bool Tfrmyggz::staffListHasRows() const
{
    return DM->AQRTemp2->Active() && DM->AQRTemp2->RecordCount() > 0 && DM->AQRTemp2->RecNo() >= 0;
}

void Tfrmyggz::TBtnBuildGzbClick()
{
    if (!CheckOperatorRight(QStringLiteral("cwgl_yggzjc_gzb")))
        return;
    frmyggz_build = new Tfrmyggz_build(this);
    const bool built = frmyggz_build->exec() == QDialog::Accepted;
    delete frmyggz_build;
    frmyggz_build = nullptr;
    if (built)
        FormShow();   // the months again, the first one's staff below
}

void Tfrmyggz::TBtnAddJcClick()
{
    if (!CheckOperatorRight(QStringLiteral("cwgl_yggzjc_addjc")))
        return;
    if (!staffListHasRows()) {
        MessageBox(QStringLiteral("没有要录入奖惩信息的员工！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    TADOQuery* staff = DM->AQRTemp2;
    frmyggz_jc_add = new Tfrmyggz_jc_add(this);
    frmyggz_jc_add->Lblgh->setText(staff->FieldByName(QStringLiteral("gh")).toString());
    frmyggz_jc_add->Lblname->setText(staff->FieldByName(QStringLiteral("xm")).toString());
    frmyggz_jc_add->Lblzw->setText(staff->FieldByName(QStringLiteral("zw")).toString());
    frmyggz_jc_add->exec();
    const bool added = frmyggz_jc_add->Added > 0;
    delete frmyggz_jc_add;
    frmyggz_jc_add = nullptr;
    // An entry for a generated month has changed that month's pay.
    if (added)
        rereadLists();
}

void Tfrmyggz::DBGridEh2DblClick() { TBtnAddJcClick(); }

void Tfrmyggz::TBtnSearchJcInfoClick()
{
    if (!CheckOperatorRight(QStringLiteral("cwgl_yggzjc_jcsearch")))
        return;
    ShowHeld<Tfrmyggz_jc_info>(frmyggz_jc_info, this);
}

void Tfrmyggz::SubMenu_JCSearchClick()
{
    if (!staffListHasRows()) {
        MessageBox(QStringLiteral("没有要查询的员工！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    ShowHeld<Tfrmyggz_jc_info>(frmyggz_jc_info, this, DM->AQRTemp2->FieldByName(QStringLiteral("gh")).toString());
}

void Tfrmyggz::TBtnDeleteClick()
{
    if (!CheckOperatorRight(QStringLiteral("cwgl_yggzjc_delgzb")))
        return;
    TADOQuery* months = DM->AQRTemp;
    if (!months->Active() || months->RecordCount() == 0 || months->RecNo() < 0) {
        MessageBox(QStringLiteral("没有要删除的员工月工资数据！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    const QString month = months->FieldByName(QStringLiteral("yf")).toString();
    if (MessageBox(QStringLiteral("确实要删除所有员工【") + month + QStringLiteral("】月的工资数据吗？"),
                   QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        WaitCursor wait;
        Payroll::DeleteMonth(month);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // The month leaves the list; the staff list follows the new current month.
    months->RemoveRow(months->RecNo());
    MessageBox(QStringLiteral("当前选择月工资数据删除成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
}

void Tfrmyggz::TBtnSearchClick()
{
    ShowHeld<Tfrmyggz_search>(frmyggz_search, this);
}

void Tfrmyggz::TBtnRefreshClick() { FormShow(); }

void Tfrmyggz::TBtnExportClick()
{
    ExportGridToExcel(DBGridEh2, DBGridToExcel1, QStringLiteral("表格内没有要导出的员工工资数据！"),
                      QStringLiteral("确实要导出员工工资数据到EXCEL文件吗？"));
}

void Tfrmyggz::TBtnPrintClick()
{
    PrintGridWithPreview(DBGridEh2, QStringLiteral("员工月工资信息"), QStringLiteral("没有要打印的员工工资数据！"), this);
}

void Tfrmyggz::TBtnCloseClick() { close(); }

void Tfrmyggz::FormClose()
{
    for (TADOQuery* q : {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp6})
        q->Close();
}

void Tfrmyggz::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

void Tfrmyggz::done(int r)
{
    FormClose();
    QDialog::done(r);
}
