#include "Tfrmwxsl.h"
#include "ShowHeld.h"
#include "GridActions.h"
#include "MessageService.h"
#include "RepairCharges.h"
#include "RepairOrders.h"
#include "RepairPrint.h"
#include "RepairWarranty.h"
#include "Report.h"
#include "Rights.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "Tfrmwxsl_js.h"
#include "Tfrmwxsl_search.h"
#include "Tfrmwxsl_sf.h"
#include "Tfrmwxsl_sl.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Tfrmwxsl* frmwxsl = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
const QString kListSql = QStringLiteral("select * from wxd order by wxdh");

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

void info(const QString& text) { MessageBox(text, kTip, Mb::Ok | Mb::IconInformation); }
}

Tfrmwxsl::Tfrmwxsl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmwxsl"));
    setWindowTitle(QStringLiteral("维修受理与结算"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1000, 640);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnWxsl = toolButton(ToolBar1, "TBtnWxsl", QStringLiteral("维修受理(&W)"));
    TBtnWxsf = toolButton(ToolBar1, "TBtnWxsf", QStringLiteral("维修收费(&A)"));
    TBtnQjjs = toolButton(ToolBar1, "TBtnQjjs", QStringLiteral("取机结算(&J)"));
    ToolBar1->addSeparator();
    TBtnDeletewsd = toolButton(ToolBar1, "TBtnDeletewsd", QStringLiteral("删除维修单"));
    ToolBar1->addSeparator();
    TBtnSearch = toolButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"));
    TBtnRefresh = toolButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    ToolBar1->addSeparator();
    TBtnExport = toolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel"));
    TBtnPrint = toolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    TBtnClose = toolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击进行维修收费，单击右键弹出高级菜单！"));
    DBGridEh1->addColumn(QStringLiteral("wxzt"), QStringLiteral("维修状态"), 70).footerText(QStringLiteral("单据合计："));
    DBGridEh1->addColumn(QStringLiteral("sxqk"), QStringLiteral("送修情况"), 70).footerCount();
    DBGridEh1->addColumn(QStringLiteral("wxdh"), QStringLiteral("维修单号"), 125);
    DBGridEh1->addColumn(QStringLiteral("sxrq"), QStringLiteral("送修日期"), 85);
    DBGridEh1->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 100);
    DBGridEh1->addColumn(QStringLiteral("lxdh"), QStringLiteral("联系电话"), 100);
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("送修商品名称"), 110);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 90);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 50);
    DBGridEh1->addColumn(QStringLiteral("ch"), QStringLiteral("串号"), 130);
    DBGridEh1->addColumn(QStringLiteral("sj"), QStringLiteral("售价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("gmrq"), QStringLiteral("购买日期"), 85);
    DBGridEh1->addColumn(QStringLiteral("chck"), QStringLiteral("出货仓库"), 80);
    DBGridEh1->addColumn(QStringLiteral("sfgb"), QStringLiteral("是否过保"), 80);
    DBGridEh1->addColumn(QStringLiteral("gmjsr"), QStringLiteral("购买经手人"), 80);
    DBGridEh1->addColumn(QStringLiteral("sxjsr"), QStringLiteral("送修经手人"), 80);
    DBGridEh1->addColumn(QStringLiteral("yswxfy"), QStringLiteral("预收维修费用"), 95).money().footerSum();
    DBGridEh1->addColumn(QStringLiteral("wxzfy"), QStringLiteral("维修总费用"), 95).money().footerSum();
    DBGridEh1->addColumn(QStringLiteral("qjrq"), QStringLiteral("取机日期"), 85);
    DBGridEh1->addColumn(QStringLiteral("qjjsr"), QStringLiteral("取机经手人"), 80);
    DBGridEh1->addColumn(QStringLiteral("gzxx"), QStringLiteral("故障现象"), 200);
    DBGridEh1->addColumn(QStringLiteral("bz"), QStringLiteral("备注"), 150);
    DBGridEh1->setDataSet(DM->AQRTemp);

    DBGridEh2 = new TDBGrid(this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setToolTip(QStringLiteral("双击修改维修收费记录，单击右键弹出高级菜单！"));
    DBGridEh2->addColumn(QStringLiteral("wxrq"), QStringLiteral("维修日期"), 90).footerText(QStringLiteral("维修记录合计："));
    DBGridEh2->addColumn(QStringLiteral("wxdh"), QStringLiteral("维修单号"), 125).footerCount();
    DBGridEh2->addColumn(QStringLiteral("wxfy"), QStringLiteral("维修费用"), 90).money().footerSum();
    DBGridEh2->addColumn(QStringLiteral("wxr"), QStringLiteral("维修人"), 80);
    DBGridEh2->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 90);
    DBGridEh2->addColumn(QStringLiteral("wxxm"), QStringLiteral("维修项目"), 300);
    DBGridEh2->setDataSet(DM->AQRTemp2);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(DBGridEh1);
    Splitter1->addWidget(DBGridEh2);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 2);
    Splitter1->setChildrenCollapsible(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto action = [this](QMenu* menu, const char* name, const QString& caption, void (Tfrmwxsl::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    PMWxsl = action(PopupMenu1, "PMWxsl", QStringLiteral("维修受理(&W)"), &Tfrmwxsl::TBtnWxslClick);
    PMWxsf = action(PopupMenu1, "PMWxsf", QStringLiteral("新增维修收费(&A)"), &Tfrmwxsl::TBtnWxsfClick);
    PMQjjs = action(PopupMenu1, "PMQjjs", QStringLiteral("取机结算(&J)"), &Tfrmwxsl::TBtnQjjsClick);
    PopupMenu1->addSeparator();
    PMDeleteOrder = action(PopupMenu1, "PMDeleteOrder", QStringLiteral("删除当前维修单"), &Tfrmwxsl::TBtnDeletewsdClick);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PMAddCharge = action(PopupMenu2, "PMAddCharge", QStringLiteral("新增维修记录"), &Tfrmwxsl::TBtnWxsfClick);
    PMEditCharge = action(PopupMenu2, "PMEditCharge", QStringLiteral("修改维修记录"), &Tfrmwxsl::EditChargeClick);
    PMDeleteCharge = action(PopupMenu2, "PMDeleteCharge", QStringLiteral("删除维修记录"), &Tfrmwxsl::DeleteChargeClick);
    for (auto [grid, menu] : {std::pair{DBGridEh1, PopupMenu1}, std::pair{DBGridEh2, PopupMenu2}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
    }

    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    connect(TBtnWxsl, &QToolButton::clicked, this, &Tfrmwxsl::TBtnWxslClick);
    connect(TBtnWxsf, &QToolButton::clicked, this, &Tfrmwxsl::TBtnWxsfClick);
    connect(TBtnQjjs, &QToolButton::clicked, this, &Tfrmwxsl::TBtnQjjsClick);
    connect(TBtnDeletewsd, &QToolButton::clicked, this, &Tfrmwxsl::TBtnDeletewsdClick);
    connect(TBtnSearch, &QToolButton::clicked, this, &Tfrmwxsl::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &Tfrmwxsl::FormShow);
    connect(TBtnExport, &QToolButton::clicked, this, &Tfrmwxsl::TBtnExportClick);
    connect(TBtnPrint, &QToolButton::clicked, this, &Tfrmwxsl::TBtnPrintClick);
    connect(TBtnClose, &QToolButton::clicked, this, &QDialog::close);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmwxsl::TBtnWxsfClick);
    connect(DBGridEh2, &TDBGrid::DblClick, this, &Tfrmwxsl::EditChargeClick);
    // Whenever another order becomes the current one, its charges follow.
    connect(DM->AQRTemp, &TADOQuery::currentChanged, this, [this] {
        WaitCursor wait;
        ReloadCharges();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Splitter1);
    FormShow();
}

void Tfrmwxsl::FormShow()
{
    try {
        WaitCursor wait;
        DM->AQRTemp->setSQL(kListSql);
        DM->AQRTemp->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmwxsl::ReloadCharges()
{
    try {
        if (!hasOrder()) {
            DM->AQRTemp2->Close();
            return;
        }
        DM->AQRTemp2->setSQL(QStringLiteral("select * from wxdinfo where wxdh = ? order by ID"), {currentNumber()});
        DM->AQRTemp2->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

bool Tfrmwxsl::hasOrder() const
{
    const TADOQuery* q = DM->AQRTemp;
    return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0;
}

bool Tfrmwxsl::hasCharge() const
{
    const TADOQuery* q = DM->AQRTemp2;
    return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0;
}

QString Tfrmwxsl::currentNumber() const { return DM->AQRTemp->FieldByName(QStringLiteral("wxdh")).toString(); }

QString Tfrmwxsl::currentState() const { return DM->AQRTemp->FieldByName(QStringLiteral("wxzt")).toString(); }

void Tfrmwxsl::reopenOrders(const QString& number)
{
    try {
        WaitCursor wait;
        const int row = DM->AQRTemp->RecNo();
        if (!DM->AQRTemp->Active())
            DM->AQRTemp->setSQL(kListSql);
        DM->AQRTemp->Open();
        if (!LocateRow(DM->AQRTemp, QStringLiteral("wxdh"), number) && DM->AQRTemp->RecordCount() > 0)
            DM->AQRTemp->setRecNo(std::clamp(row, 0, DM->AQRTemp->RecordCount() - 1));
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmwxsl::TBtnWxslClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_wxsl")))
        return;
    frmwxsl_sl = new Tfrmwxsl_sl(this);
    frmwxsl_sl->exec();
    const QString saved = frmwxsl_sl->SavedNumber;
    delete frmwxsl_sl;
    frmwxsl_sl = nullptr;
    if (!saved.isEmpty())
        reopenOrders(saved);
}

void Tfrmwxsl::TBtnWxsfClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_wxsf")))
        return;
    if (!hasOrder()) {
        info(QStringLiteral("没有要进行维修收费的维修单！"));
        return;
    }
    if (currentState() == RepairOrders::Collected) {
        info(QStringLiteral("该维修单客户已取机结算，不能再收费！"));
        return;
    }
    frmwxsl_sf = new Tfrmwxsl_sf(true, this);
    frmwxsl_sf->ShowOrder(currentNumber());
    frmwxsl_sf->exec();
    const qint64 last = frmwxsl_sf->LastSavedCharge;
    delete frmwxsl_sf;
    frmwxsl_sf = nullptr;
    ReloadCharges();
    if (last)
        LocateRow(DM->AQRTemp2, QStringLiteral("ID"), QString::number(last));
}

void Tfrmwxsl::EditChargeClick()
{
    // Changing a charge is recording a charge: without the right an operator
    // could otherwise set a fee to 0 before pick-up.
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_wxsf")))
        return;
    if (!hasCharge()) {
        info(QStringLiteral("没有要修改的维修收费记录！"));
        return;
    }
    if (currentState() == RepairOrders::Collected) {
        info(QStringLiteral("该维修单客户已取机结算，不能再修改！"));
        return;
    }
    const TADOQuery* line = DM->AQRTemp2;
    const qint64 id = line->FieldByName(QStringLiteral("ID")).toLongLong();
    frmwxsl_sf = new Tfrmwxsl_sf(false, this);
    frmwxsl_sf->ChargeId = id;
    frmwxsl_sf->ShowOrder(line->FieldByName(QStringLiteral("wxdh")).toString());
    const QDate date = DateFromText(line->FieldByName(QStringLiteral("wxrq")).toString());
    if (date.isValid())
        frmwxsl_sf->DTwxrq->setDate(date);
    frmwxsl_sf->Cmbjsr->setEditText(line->FieldByName(QStringLiteral("wxr")).toString());
    frmwxsl_sf->Edtwxfy->setText(Money::fromVariant(line->FieldByName(QStringLiteral("wxfy"))).text());
    frmwxsl_sf->Edtwxxm->setText(line->FieldByName(QStringLiteral("wxxm")).toString());
    frmwxsl_sf->exec();
    delete frmwxsl_sf;
    frmwxsl_sf = nullptr;
    ReloadCharges();
    LocateRow(DM->AQRTemp2, QStringLiteral("ID"), QString::number(id));
}

void Tfrmwxsl::DeleteChargeClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_wxsf")))
        return;
    if (!hasCharge()) {
        MessageBox(QStringLiteral("没有要删除的维修收费记录！"), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        return;
    }
    if (currentState() == RepairOrders::Collected) {
        info(QStringLiteral("该维修单客户已取机结算，不能再删除！"));
        return;
    }
    if (MessageBox(QStringLiteral("确实要删除本条收费记录吗？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    const int row = DM->AQRTemp2->RecNo();
    try {
        if (!RepairCharges::Remove(DM->AQRTemp2->FieldByName(QStringLiteral("ID")).toLongLong()))
            info(QStringLiteral("该维修单客户已取机结算，不能再删除！"));
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    ReloadCharges();
    if (DM->AQRTemp2->RecordCount() > 0)
        DM->AQRTemp2->setRecNo(std::min(row, DM->AQRTemp2->RecordCount() - 1));
}

void Tfrmwxsl::TBtnQjjsClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_qjjs")))
        return;
    if (!hasOrder()) {
        info(QStringLiteral("没有要结算的维修单！"));
        return;
    }
    if (currentState() == RepairOrders::Collected) {
        info(QStringLiteral("该维修单已经修完，客户已取机结算！"));
        return;
    }
    const QString number = currentNumber();
    const TADOQuery* o = DM->AQRTemp;
    auto field = [o](const char* name) { return o->FieldByName(QLatin1String(name)).toString(); };
    Money total;
    QString months;
    try {
        if (RepairOrders::ChargeCount(number) == 0
            && MessageBox(QStringLiteral("该笔维修单还没有进行维修收费，现在就要取机结算吗？"), kTip,
                          Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
            return;
        total = RepairOrders::ChargeTotal(number);
        const std::optional<int> m = RepairWarranty::Months({field("spmc"), field("xhgg"), field("ys")});
        months = m ? QString::number(*m) : QString();
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return;
    }

    frmwxsl_js = new Tfrmwxsl_js(this);
    frmwxsl_js->Lblwxdh->setText(number);
    frmwxsl_js->Lblsxrq->setText(field("sxrq"));
    frmwxsl_js->Lblsxjsr->setText(field("sxjsr"));
    frmwxsl_js->Lblkhmc->setText(field("kh"));
    frmwxsl_js->Lblphone->setText(field("lxdh"));
    frmwxsl_js->Lblgmrq->setText(field("gmrq"));
    frmwxsl_js->Lblchck->setText(field("chck"));
    frmwxsl_js->Lblgmjsr->setText(field("gmjsr"));
    frmwxsl_js->Lblspmc->setText(field("spmc"));
    frmwxsl_js->Lblxhgg->setText(field("xhgg"));
    frmwxsl_js->Lblys->setText(field("ys"));
    // A phone of another shop has no sale price here.
    const QVariant sj = o->FieldByName(QStringLiteral("sj"));
    frmwxsl_js->Lblsj->setText(sj.isNull() ? QString() : Money::fromVariant(sj).text2());
    frmwxsl_js->Lblch->setText(field("ch"));
    frmwxsl_js->Lblsfgb->setText(field("sfgb"));
    frmwxsl_js->Lblbz->setText(field("bz"));
    frmwxsl_js->MeoGZ->setPlainText(field("gzxx"));
    frmwxsl_js->Lblbxsj->setText(months);
    frmwxsl_js->SetFigures(Money::fromVariant(o->FieldByName(QStringLiteral("yswxfy"))), total);
    const bool settled = frmwxsl_js->exec() == QDialog::Accepted;
    delete frmwxsl_js;
    frmwxsl_js = nullptr;
    if (settled)
        reopenOrders(number);
}

void Tfrmwxsl::TBtnDeletewsdClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_delete")))
        return;
    if (!hasOrder()) {
        info(QStringLiteral("没有要删除的维修单！"));
        return;
    }
    if (MessageBox(QStringLiteral("如果删除本维修单，此单附带的维修收费记录也会被删除，确认吗？"), kTip,
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    const QString number = currentNumber();
    try {
        RepairOrders::Delete(number);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    info(QStringLiteral("该维修单连同其维修收费记录删除成功！"));
    reopenOrders(number);
}

void Tfrmwxsl::TBtnSearchClick()
{
    ShowHeld<Tfrmwxsl_search>(frmwxsl_search, this);
}

void Tfrmwxsl::TBtnExportClick()
{
    ExportGridToExcel(DBGridEh1, DBGridToExcel1, QStringLiteral("表格内没有要导出的维修单数据！"),
                      QStringLiteral("确实要导出维修单数据到EXCEL文件吗？"));
}

void Tfrmwxsl::TBtnPrintClick()
{
    if (!hasOrder()) {
        info(QStringLiteral("表格内没有要打印的维修单数据！"));
        return;
    }
    try {
        Report rep(QStringLiteral("wxsl"));
        RepairPrint::FillReport(rep, DM->AQRTemp);
        rep.setLines(DM->AQRTemp2);
        rep.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmwxsl::FormClose()
{
    for (TADOQuery* q : {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp3, DM->AQRTemp4})
        q->Close();
}

void Tfrmwxsl::done(int r)
{
    FormClose();
    QDialog::done(r);
}
