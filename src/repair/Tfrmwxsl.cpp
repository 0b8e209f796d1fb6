/*
 * The repair orders window: the orders from wxd above and the selected order's charges from
 * wxdinfo below, both declared to the document-manager base. Its tools and menus are wired to
 * intake, charge, pick-up settlement and deletion. Each action checks the operator's right first,
 * then the current order and its state. It then opens its dialog modally through a global pointer
 * that it clears again. Afterwards it reloads the list or the charges and puts the cursor back on
 * the row it worked on. DM->AQRTemp holds the orders and DM->AQRTemp2 the current order's charges.
 */
#include "Tfrmwxsl.h"
#include "Guarded.h"
#include "MessageService.h"
#include "RepairCharges.h"
#include "RepairOrders.h"
#include "RepairPrint.h"
#include "RepairWarranty.h"
#include "Report.h"
#include "Rights.h"
#include "ShowHeld.h"
#include "TDBGrid.h"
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
#include <QToolButton>

Tfrmwxsl* frmwxsl = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
// Set only when the orders dataset is not open yet, so an open dataset keeps its current SQL.
const QString kListSql = QStringLiteral("select * from wxd order by wxdh");

void info(const QString& text) { MessageBox(text, kTip, Mb::Ok | Mb::IconInformation); }
}

using C = TColumnEh;

Tfrmwxsl::Tfrmwxsl(QWidget* parent) : TDocumentManager(parent)
{
    Declaration d;
    d.objectName = "frmwxsl";
    d.caption = QStringLiteral("维修受理与结算");
    d.header = QStringLiteral("wxd");
    d.key = QStringLiteral("wxdh");
    d.order = QStringLiteral("wxdh");
    d.readWhileIdle = false;
    d.readOnFirstShow = false;
    d.hint = QStringLiteral("双击进行维修收费，单击右键弹出高级菜单！");
    d.columns = {C::Of("wxzt", "维修状态", 70).footerText("单据合计："),
                 C::Of("sxqk", "送修情况", 70).footerCount(),
                 C::Of("wxdh", "维修单号", 125),
                 C::Of("sxrq", "送修日期", 85),
                 C::Of("kh", "客户名称", 100),
                 C::Of("lxdh", "联系电话", 100),
                 C::Of("spmc", "送修商品名称", 110),
                 C::Of("xhgg", "型号规格", 90),
                 C::Of("ys", "颜色", 50),
                 C::Of("ch", "串号", 130),
                 C::Of("sj", "售价", 80).money(),
                 C::Of("gmrq", "购买日期", 85),
                 C::Of("chck", "出货仓库", 80),
                 C::Of("sfgb", "是否过保", 80),
                 C::Of("gmjsr", "购买经手人", 80),
                 C::Of("sxjsr", "送修经手人", 80),
                 C::Of("yswxfy", "预收维修费用", 95).money().footerSum(),
                 C::Of("wxzfy", "维修总费用", 95).money().footerSum(),
                 C::Of("qjrq", "取机日期", 85),
                 C::Of("qjjsr", "取机经手人", 80),
                 C::Of("gzxx", "故障现象", 200),
                 C::Of("bz", "备注", 150)};
    // Below: the charges of the order, in the order they were recorded.
    d.lines = QStringLiteral("wxdinfo");
    d.lineKey = QStringLiteral("wxdh");
    d.lineSerials = false;
    d.linesTotal.clear();
    d.linesHint = QStringLiteral("双击修改维修收费记录，单击右键弹出高级菜单！");
    d.lineColumns = {C::Of("wxrq", "维修日期", 90).footerText("维修记录合计："),
                     C::Of("wxdh", "维修单号", 125).footerCount(),
                     C::Of("wxfy", "维修费用", 90).money().footerSum(),
                     C::Of("wxr", "维修人", 80),
                     C::Of("czy", "操作员", 90),
                     C::Of("wxxm", "维修项目", 300)};
    // Each action is one lambda shared by its tool button, its menu item and any double click, so
    // every way in runs the same checks.
    const auto intake = [this] { TBtnWxslClick(); };
    const auto charge = [this] { TBtnWxsfClick(); };
    const auto settle = [this] { TBtnQjjsClick(); };
    const auto remove = [this] { TBtnDeletewsdClick(); };
    d.tools = {{.name = "TBtnWxsl", .caption = QStringLiteral("维修受理(&W)"), .run = intake},
               {.name = "TBtnWxsf", .caption = QStringLiteral("维修收费(&A)"), .run = charge},
               {.name = "TBtnQjjs", .caption = QStringLiteral("取机结算(&J)"), .run = settle, .separatorAfter = true},
               {.name = "TBtnDeletewsd", .caption = QStringLiteral("删除维修单"), .run = remove, .separatorAfter = true}};
    d.documentsPopup = {"PopupMenu1",
                        {{.name = "PMWxsl", .caption = QStringLiteral("维修受理(&W)"), .run = intake},
                         {.name = "PMWxsf", .caption = QStringLiteral("新增维修收费(&A)"), .run = charge},
                         {.name = "PMQjjs", .caption = QStringLiteral("取机结算(&J)"), .run = settle, .separatorAfter = true},
                         {.name = "PMDeleteOrder", .caption = QStringLiteral("删除当前维修单"), .run = remove}}};
    d.linesPopup = {"PopupMenu2",
                    {{.name = "PMAddCharge", .caption = QStringLiteral("新增维修记录"), .run = charge},
                     {.name = "PMEditCharge", .caption = QStringLiteral("修改维修记录"), .run = [this] { EditChargeClick(); }},
                     {.name = "PMDeleteCharge", .caption = QStringLiteral("删除维修记录"),
                      .run = [this] { DeleteChargeClick(); }}}};
    // Double-clicking an order adds a charge; double-clicking a charge edits it.
    d.documentsDoubleClick = charge;
    d.linesDoubleClick = [this] { EditChargeClick(); };
    d.exportCaption = QStringLiteral("导出Excel");
    d.nothingToExport = QStringLiteral("表格内没有要导出的维修单数据！");
    d.exportQuestion = QStringLiteral("确实要导出维修单数据到EXCEL文件吗？");
    d.reportTemplate = QStringLiteral("wxsl");
    d.printNamedByNumber = false;
    d.nothingToPrint = QStringLiteral("表格内没有要打印的维修单数据！");
    declare(d);

    // The base creates the buttons and actions from the declaration, so they can only be looked up
    // by name after declare.
    TBtnWxsl = findChild<QToolButton*>(QStringLiteral("TBtnWxsl"));
    TBtnWxsf = findChild<QToolButton*>(QStringLiteral("TBtnWxsf"));
    TBtnQjjs = findChild<QToolButton*>(QStringLiteral("TBtnQjjs"));
    TBtnDeletewsd = findChild<QToolButton*>(QStringLiteral("TBtnDeletewsd"));
    PopupMenu1 = DocumentsPopup;
    PopupMenu2 = LinesPopup;
    PMWxsl = PopupMenu1->findChild<QAction*>(QStringLiteral("PMWxsl"));
    PMWxsf = PopupMenu1->findChild<QAction*>(QStringLiteral("PMWxsf"));
    PMQjjs = PopupMenu1->findChild<QAction*>(QStringLiteral("PMQjjs"));
    PMDeleteOrder = PopupMenu1->findChild<QAction*>(QStringLiteral("PMDeleteOrder"));
    PMAddCharge = PopupMenu2->findChild<QAction*>(QStringLiteral("PMAddCharge"));
    PMEditCharge = PopupMenu2->findChild<QAction*>(QStringLiteral("PMEditCharge"));
    PMDeleteCharge = PopupMenu2->findChild<QAction*>(QStringLiteral("PMDeleteCharge"));
    resize(1000, 640);
    // Neither pane can be collapsed to nothing.
    Splitter1->setChildrenCollapsible(false);
    FormShow();
}

void Tfrmwxsl::ReloadCharges()
{
    // The reload's success is not looked at by the callers.
    Guarded([this] { LoadLines(); });
}

bool Tfrmwxsl::hasCharge() const
{
    const TADOQuery* q = DM->AQRTemp2;
    // A charge counts as current only when the lines dataset is open, not empty and on a row.
    return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0;
}

// The state as the orders row last read it, not as stored now.
QString Tfrmwxsl::currentState() const { return DM->AQRTemp->FieldByName(QStringLiteral("wxzt")).toString(); }

void Tfrmwxsl::reopenOrders(const QString& number)
{
    Guarded([&] {
        WaitCursor wait;
        // The row is kept so the cursor can fall back near it when the number is gone. E.g. after
        // deleting the last of six orders (row 5), five are left and the cursor goes to row 4.
        const int row = DM->AQRTemp->RecNo();
        if (!DM->AQRTemp->Active())
            DM->AQRTemp->setSQL(kListSql);
        DM->AQRTemp->Open();
        if (!LocateRow(DM->AQRTemp, QStringLiteral("wxdh"), number) && DM->AQRTemp->RecordCount() > 0)
            DM->AQRTemp->setRecNo(std::clamp(row, 0, DM->AQRTemp->RecordCount() - 1));
    });
}

void Tfrmwxsl::TBtnWxslClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_wxsl")))
        return;
    // The dialog reports the saved number; empty means nothing was saved and the list stays as it
    // is.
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
    if (!hasDocuments()) {
        info(QStringLiteral("没有要进行维修收费的维修单！"));
        return;
    }
    // Checked against the list row, which may be stale; the charge writes repeat the state
    // condition in SQL.
    if (currentState() == RepairOrders::Collected) {
        info(QStringLiteral("该维修单客户已取机结算，不能再收费！"));
        return;
    }
    frmwxsl_sf = new Tfrmwxsl_sf(true, this);
    frmwxsl_sf->ShowOrder(CurrentNumber());
    frmwxsl_sf->exec();
    // Read before the delete; 0 means no charge was saved and the cursor stays where the reload
    // put it.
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
    // The chosen charge's values prefill the dialog; an unreadable date leaves the dialog's own
    // date.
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
    // Returns to the edited line by its ID after the reload.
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
    // Kept so the cursor stays near the deleted line. E.g. deleting the last of four charges (row
    // 3) leaves three and puts the cursor on row 2.
    const int row = DM->AQRTemp2->RecNo();
    Guarded([] {
        // Remove also fails when the order was settled after the list was read, hence the same
        // message as above.
        if (!RepairCharges::Remove(DM->AQRTemp2->FieldByName(QStringLiteral("ID")).toLongLong()))
            info(QStringLiteral("该维修单客户已取机结算，不能再删除！"));
    });
    ReloadCharges();
    if (DM->AQRTemp2->RecordCount() > 0)
        DM->AQRTemp2->setRecNo(std::min(row, DM->AQRTemp2->RecordCount() - 1));
}

void Tfrmwxsl::TBtnQjjsClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sljs_qjjs")))
        return;
    if (!hasDocuments()) {
        info(QStringLiteral("没有要结算的维修单！"));
        return;
    }
    if (currentState() == RepairOrders::Collected) {
        info(QStringLiteral("该维修单已经修完，客户已取机结算！"));
        return;
    }
    const QString number = CurrentNumber();
    const TADOQuery* o = DM->AQRTemp;
    auto field = [o](const char* name) { return o->FieldByName(QLatin1String(name)).toString(); };
    // A failed count ends the action, since GuardedValue then gives no value.
    const std::optional<int> charges = GuardedValue([&] { return RepairOrders::ChargeCount(number); });
    if (!charges)
        return;
    // An order without charges can still be settled, but only after a yes.
    if (*charges == 0
        && MessageBox(QStringLiteral("该笔维修单还没有进行维修收费，现在就要取机结算吗？"), kTip,
                      Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Money total;
    QString months;
    try {
        // Total and warranty months are read before the dialog opens; a MoneyOverflow that leaves
        // Guarded is shown with its own text.
        const bool read = Guarded([&] {
            total = RepairOrders::ChargeTotal(number);
            const std::optional<int> m = RepairWarranty::Months({field("spmc"), field("xhgg"), field("ys")});
            // Goods no longer in the catalogue show no warranty months rather than 0.
            months = m ? QString::number(*m) : QString();
        });
        if (!read)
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
    // The dialog gets the advance from the list row and the total just read from the charges.
    frmwxsl_js->SetFigures(Money::fromVariant(o->FieldByName(QStringLiteral("yswxfy"))), total);
    // Only an accepted dialog reloads the list and returns to this order.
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
    if (!hasDocuments()) {
        info(QStringLiteral("没有要删除的维修单！"));
        return;
    }
    if (MessageBox(QStringLiteral("如果删除本维修单，此单附带的维修收费记录也会被删除，确认吗？"), kTip,
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    const QString number = CurrentNumber();
    // A failed delete leaves the list unreloaded.
    if (!Guarded([&] { RepairOrders::Delete(number); }))
        return;
    info(QStringLiteral("该维修单连同其维修收费记录删除成功！"));
    // The number is gone, so the cursor falls back to the old row position.
    reopenOrders(number);
}

void Tfrmwxsl::OpenSearch()
{
    ShowHeld<Tfrmwxsl_search>(frmwxsl_search, this);
}

void Tfrmwxsl::FillDocumentReport(Report& report, Money)
{
    // Filled from the order row the list stands on; the money argument is not used.
    RepairPrint::FillReport(report, DM->AQRTemp);
}
