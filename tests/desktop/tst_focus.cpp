// Where the keyboard is, on a desktop with a window manager: after a window
// opens and after a dialog closes, the window the clerk works in is active and
// the keys typed next land where its flow puts them. The keys go through the X
// server into whatever window Openbox gave the focus, as a person types them,
// and real message boxes are answered with real keys.
#include "Desktop.h"
#include "ShopBuilder.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "Tfrmcgrk.h"
#include "Tfrmxsck.h"
#include "Tfrmxsck_pos.h"
#include "WorkProgress.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};

// The phones in stock: 8600000000000 and two digits, 01 to 19 (20 is sold on account).
QString serial(int i) { return QStringLiteral("8600000000000%1").arg(i, 2, 10, QLatin1Char('0')); }

QWidget* active() { return QApplication::activeWindow(); }
template <class W = QWidget>
W* control(const char* name)
{
    return active() ? active()->findChild<W*>(QLatin1String(name)) : nullptr;
}
QString textOf(const char* name)
{
    if (auto* e = control<QLineEdit>(name))
        return e->text();
    if (auto* c = control<QComboBox>(name))
        return c->currentText();
    return QStringLiteral("(no %1)").arg(QLatin1String(name));
}

// A shop with a phone in stock under nineteen serials, a delivery of 供A and a
// sale to 张三 left on account, and the main window up as after a login.
struct Shop {
    TestWorld world;
    Shop()
    {
        world.login();
        ShopBuilder::Goods(kPhone);
        ShopBuilder::Suppliers({QStringLiteral("供A")});
        ShopBuilder::Customers({QStringLiteral("张三")});
        ShopBuilder::Warehouses({QStringLiteral("总店")});
        ShopBuilder::Staff({QStringLiteral("李四")});
        QStringList serials;
        for (int i = 1; i <= 20; ++i)
            serials << serial(i);
        ShopBuilder::StockIn({ShopBuilder::Line(kPhone, "1000", 20, serials.join(QStringLiteral("\r\n")))},
                             {.partner = QStringLiteral("供A")});
        ShopBuilder::StockIn({ShopBuilder::Line(kPhone, "1000", 1, QStringLiteral("860000000000099"))},
                             {.partner = QStringLiteral("供A"), .mode = QStringLiteral("挂帐")});
        ShopBuilder::Sale({ShopBuilder::Line(kPhone, "1200", 1, serial(20), QStringLiteral("供A"))},
                          {.partner = QStringLiteral("张三"), .mode = QStringLiteral("挂帐")});
        TestWorld::exec(QStringLiteral("update kcxx set sj=1200"));
        // Real message boxes, answered with real keys.
        MessageService::install(nullptr);
        frmMain = new TfrmMain;
        frmMain->showMaximized();
    }
    ~Shop()
    {
        delete frmMain;
        frmMain = nullptr;
    }
};

// A function of the main menu, opened as its menu item opens it.
void open(Scene& s, const char* menuItem)
{
    s.post([item = QString::fromLatin1(menuItem)] { frmMain->MenuItem(item)->trigger(); });
}

// The counter with its header filled in and the clerk at the serial box.
bool openCounter(Scene& s)
{
    open(s, "Menu_xs_pos");
    if (!s.expectActive("frmxsck_pos", "Edtch", "POS 销售 opening"))
        return false;
    s.gui([] {
        frmxsck_pos->Cmbchck->setCurrentIndex(0);
        frmxsck_pos->Cmbjsr->setCurrentIndex(0);
        frmxsck_pos->Cmbkhmc->setEditText(QStringLiteral("张三"));
    });
    return true;
}

// A serial scanned at the counter: the code and Enter; true when it became a line.
bool scan(Scene& s, int i, const QString& after)
{
    const qint64 before = s.gui([] { return qint64(DM->AQRlssp->RecordCount()); });
    s.type(serial(i));
    s.key("Return");
    if (s.waitUntil([&] { return DM->AQRlssp->RecordCount() == before + 1; }))
        return true;
    s.fault(after + QStringLiteral(": the scanned phone did not come, ") + s.where());
    return false;
}

// Answers the message that starts with text with Enter.
bool answer(Scene& s, const QString& text, const QString& after)
{
    if (!s.expectMessage(text, after))
        return false;
    s.key("Return");
    return true;
}

// Whether the program takes itself as the active one: it learns that it is
// not a moment after another program took the keyboard.
bool programActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

// The clerk has gone to the other program: it holds the keyboard, and the
// program knows that it no longer does.
bool leftFor(Scene& s, OtherProgram& other, const QString& after)
{
    if (!s.waitUntil([&] { return other.active(); })) {
        s.fault(after + QStringLiteral(": the other program did not get the keyboard, ") + s.where());
        return false;
    }
    if (!s.waitUntil([] { return !programActive(); })) {
        s.fault(after + QStringLiteral(": the program took the keyboard back, ") + s.where());
        return false;
    }
    return true;
}

// "x y" typed in the other program lands there, and the program stays where
// it was: whatever takes the keyboard back takes some of it.
void typeElsewhere(Scene& s, OtherProgram& other, const QString& after)
{
    s.type("x y");
    if (!s.waitUntil([&] { return other.typed() == "x y"; }))
        s.fault(after + QStringLiteral(": the other program holds 「") + other.typed() + QStringLiteral("」, the program ") +
                s.where());
    if (!s.waitUntil([] { return !programActive(); }))
        s.fault(after + QStringLiteral(": the program took the keyboard back, ") + s.where());
}

// What a window's boxes hold, its drop-down lists' included, and the window
// over it all: what the clerk would find changed by keys gone astray.
QStringList stateOf(const QWidget* window)
{
    QStringList state;
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        state << e->text();
    const QWidget* top = QApplication::activeModalWidget();
    state << (top ? top->objectName() : QStringLiteral("no modal window"));
    return state;
}

// The dialog up over window is left with Esc, and a moment later the clerk
// clicks into the other program and types there: none of it reaches window.
// (A keyboard taken back before the typing is caught by leftFor.)
void leaveRightAfterEsc(Scene& s, OtherProgram& other, const std::function<QWidget*()>& window)
{
    s.keyThenClick("Escape", 100, other.at());
    if (!leftFor(s, other, "a click into the other program right after Esc"))
        return;
    const QStringList before = s.gui([&] { return stateOf(window()); });
    typeElsewhere(s, other, "typed after Esc and the click");
    const QStringList after = s.gui([&] { return stateOf(window()); });
    if (after != before)
        s.fault("the window the dialog came from went from 「" + before.join(u'|') + "」 to 「" + after.join(u'|') + "」");
}

// The window of long work is up, the clerk clicks into the other program, and
// the work ends: its window closes on its own, as a compaction's does.
bool leaveDuringWork(Scene& s, OtherProgram& other)
{
    TWorkProgress* progress = nullptr;
    s.gui([&] {
        progress = new TWorkProgress(frmMain, QStringLiteral("数据压缩"), QStringLiteral("正在压缩数据库文件，请稍候……"));
        progress->show();
    });
    if (!s.expectActive("WorkProgress"))
        return false;
    s.clickAt(other.at());
    if (!leftFor(s, other, "a click into the other program during the work"))
        return false;
    s.gui([&] { delete progress; });
    return true;
}

// The work says how it ended, as a compaction does.
void announce(Scene& s, const QString& text)
{
    s.post([text] { MessageBox(text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation); });
}
const QString kCompacted = QStringLiteral("数据库压缩成功！");
const QString kBackedUp = QStringLiteral("数据已成功备份为〖/home/shop/Mo_20260301.db〗文件！");

// The windows up besides the main window, home and the messages: what a
// click that got through to a button opened.
QString openedBesides(const QString& home)
{
    QStringList opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != frmMain && w->objectName() != home && !qobject_cast<QMessageBox*>(w) &&
            w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            opened << (w->objectName().isEmpty() ? w->windowTitle() : w->objectName());
    return opened.join(u',');
}

// The messages wait while the clerk is in another program, who types there
// and comes back by the button of the window home, clicked or held down for
// holdMs: the button does nothing, the messages are in front one after the
// other, the last first, each answered with Enter, and then the keyboard is
// in home.
void backByButton(Scene& s, OtherProgram& other, const char* home, const char* button, int holdMs,
                  const QStringList& messages)
{
    typeElsewhere(s, other, "typed while the message waits");
    QString after = QStringLiteral("back by %1 (%2)")
                        .arg(QLatin1String(button), holdMs > 0 ? QStringLiteral("held") : QStringLiteral("clicked"));
    s.click(
        [home = QString::fromLatin1(home), button = QString::fromLatin1(button)]() -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == home)
                    return w->findChild<QWidget*>(button);
            return nullptr;
        },
        holdMs);
    for (const QString& text : messages) {
        if (!s.expectMessage(text, after))
            return;
        // The click has run its course: its release is in.
        if (!s.waitUntil([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }))
            return s.fault(after + QStringLiteral(": the button is still down"));
        if (const QString opened = s.gui([&] { return openedBesides(QLatin1String(home)); }); !opened.isEmpty())
            return s.fault(after + QStringLiteral(": it opened ") + opened);
        // It draws its own title bar, as every message does, and no frame of the desktop's.
        if (!s.gui([] { return QApplication::activeWindow()->windowFlags().testFlag(Qt::FramelessWindowHint); }))
            s.fault(after + QStringLiteral(": the message shows in a frame of the desktop's"));
        s.key("Return");
        after = QStringLiteral("「") + text + QStringLiteral("」 answered");
    }
    if (!s.expectActive(QLatin1String(home), {}, after))
        return;
    if (const QString opened = s.gui([&] { return openedBesides(QLatin1String(home)); }); !opened.isEmpty())
        s.fault(after + QStringLiteral(": ") + opened + QStringLiteral(" opened"));
    if (!s.waitUntil([&] { return !other.active(); }) || other.typed() != QLatin1String("x y"))
        s.fault(after + QStringLiteral(": the other program has the keyboard and holds 「") + other.typed() +
                QStringLiteral("」"));
}

using Flow = std::function<void(Scene&)>;

// The flows of a shop day, each ending where the clerk goes on typing.
QMap<QString, Flow> shopDay()
{
    return {
        // Three sales in a row: the checkout's 保存成功 answered with Enter, the
        // next phone scanned straight away.
        {"counter: sale after sale", [](Scene& s) {
             if (!openCounter(s))
                 return;
             for (int round = 1; round <= 3; ++round) {
                 const QString sale = QStringLiteral("sale %1").arg(round);
                 if (!scan(s, round, sale))
                     return;
                 s.key("F8");
                 if (!s.expectActive("frmxsck_pos_jz", "Edtshishou", sale + " F8"))
                     return;
                 s.key("F1");   // no receipt printer here
                 s.type("1200");
                 s.key("F5");
                 if (!answer(s, "保存成功", sale + " F5"))
                     return;
                 if (!s.expectActive("frmxsck_pos", "Edtch", sale + " 保存成功 → Enter"))
                     return;
                 s.gui([] {   // the checkout emptied the header
                     frmxsck_pos->Cmbchck->setCurrentIndex(0);
                     frmxsck_pos->Cmbjsr->setCurrentIndex(0);
                     frmxsck_pos->Cmbkhmc->setEditText(QStringLiteral("张三"));
                 });
             }
             scan(s, 4, "after the third sale");
         }},
        // 新增(&N) at the counter: a customer added, then the checkout with F8.
        {"counter: customer quick-add", [](Scene& s) {
             if (!openCounter(s) || !scan(s, 5, "scan"))
                 return;
             s.key("alt+n");
             if (!s.expectActive("frmaddkhxx", "Edtkhmc", "Alt+N"))
                 return;
             s.type("Wang Wu");
             s.key("alt+s");
             if (!answer(s, "客户〖Wang Wu〗信息录入成功！", "Alt+S") ||
                 !s.expectActive("frmxsck_pos", "Edtch", "录入成功 → Enter"))
                 return;
             s.key("F8");
             if (s.expectActive("frmxsck_pos_jz", "Edtshishou", "F8 after the quick-add"))
                 s.key("Escape");
             s.expectActive("frmxsck_pos", {}, "the checkout closed with Esc");
         }},
        {"counter: settings closed with Esc", [](Scene& s) {
             if (!openCounter(s))
                 return;
             s.click([] { return control("Button2"); });
             if (!s.expectActive("frmxsck_pos_sz", {}, "钱箱、小票POS设置"))
                 return;
             s.key("Escape");
             if (s.expectActive("frmxsck_pos", "Edtch", "Esc"))
                 scan(s, 6, "after the settings");
         }},
        // With the salesperson's list open, F1 goes to the serial box and the
        // scanned phone lands there; the main window's help stays shut.
        {"counter: F1 with a list open", [](Scene& s) {
             if (!openCounter(s))
                 return;
             s.click([] { return control("Cmbjsr"); });
             if (!s.waitUntil([] { return QApplication::activePopupWidget() != nullptr; }))
                 s.fault("the salesperson's list did not open");
             s.key("F1");
             if (s.expectActive("frmxsck_pos", "Edtch", "F1 with the list open"))
                 scan(s, 7, "F1, then a scan");
         }},
        // 完成 → yes → 保存成功 → Enter: the next document starts at its first box.
        {"stock-in: save", [](Scene& s) {
             s.gui([] {
                 ShopBuilder::StockInDraft({ShopBuilder::Line(kPhone, "1000", 1, QStringLiteral("860000000000050"))},
                                           {.partner = QStringLiteral("供A")});
             });
             open(s, "Menu_cg_rk");
             if (!s.expectActive("frmcgrk", "Cmbgys", "采购入库 opening"))
                 return;
             // The heading walked with Enter, from the supplier to the salesperson; then 完成(&S).
             s.gui([] { frmcgrk->Cmbgys->setEditText(QStringLiteral("供A")); });
             s.key("Return Down Return Return Down");
             if (!s.expectActive("frmcgrk", "Cmbjsr", "the heading filled in"))
                 return;
             s.key("alt+s");
             if (!answer(s, "入库单：", "完成") || !answer(s, "保存成功", "是"))
                 return;
             if (s.expectActive("frmcgrk", "Cmbgys", "保存成功 → Enter")) {
                 s.type("G");
                 if (s.gui([] { return textOf("Cmbgys"); }) != "G")
                     s.fault("typed after the save, the supplier box holds " + s.gui([] { return textOf("Cmbgys"); }));
             }
         }},
        {"sales: save", [](Scene& s) {
             s.gui([] {
                 ShopBuilder::SaleDraft({ShopBuilder::Line(kPhone, "1200", 1, serial(19), QStringLiteral("供A"))},
                                        {.partner = QStringLiteral("张三")});
             });
             open(s, "Menu_xs_ck");
             if (!s.expectActive("frmxsck", "Cmbkhmc", "销售出库 opening"))
                 return;
             s.gui([] { frmxsck->Cmbkhmc->setEditText(QStringLiteral("张三")); });
             s.key("Return Down Return Return Down");
             if (!s.expectActive("frmxsck", "Cmbjsr", "the heading filled in"))
                 return;
             s.key("alt+s");
             if (!answer(s, "销售出库单：", "完成") || !answer(s, "保存成功", "是"))
                 return;
             s.expectActive("frmxsck", "Cmbkhmc", "保存成功 → Enter");
         }},
        // 新增 beside the supplier box: a supplier added, then Esc; the box
        // shows it and the keyboard goes on to the next box to fill in.
        {"stock-in: supplier quick-add", [](Scene& s) {
             open(s, "Menu_cg_rk");
             if (!s.expectActive("frmcgrk", "Cmbgys", "采购入库 opening"))
                 return;
             s.click([] { return control("Btngys_add"); });
             if (!s.expectActive("frmaddghs", "Edtkhmc", "新增"))
                 return;
             s.type("Gys B");
             s.key("alt+s");
             if (!answer(s, "供货商〖Gys B〗信息录入成功！", "Alt+S") || !s.expectActive("frmaddghs", "Edtkhmc", "录入成功 → Enter"))
                 return;
             s.key("Escape");
             if (!s.expectActive("frmcgrk", "Cmbshck", "Esc"))
                 return;
             if (s.gui([] { return textOf("Cmbgys"); }) != "Gys B")
                 s.fault("after the quick-add the supplier box holds " + s.gui([] { return textOf("Cmbgys"); }));
         }},
        {"stock-in: warehouse quick-add", [](Scene& s) {
             open(s, "Menu_cg_rk");
             if (!s.expectActive("frmcgrk", "Cmbgys", "采购入库 opening"))
                 return;
             s.gui([] { frmcgrk->Cmbgys->setEditText(QStringLiteral("供A")); });
             s.click([] { return control("Btnck_add"); });
             if (!s.expectActive("frmaddckxx", "Edtckmc", "新增"))
                 return;
             s.type("Ck B");
             s.key("alt+s");
             if (!answer(s, "仓库〖Ck B〗信息录入成功！", "Alt+S"))
                 return;
             s.key("Escape");
             s.expectActive("frmcgrk", "Cmbjsr", "Esc");
         }},
        // 新增 beside the customer box: the customer added closes the dialog;
        // Alt+A then opens the goods selection.
        {"sales: customer quick-add", [](Scene& s) {
             open(s, "Menu_xs_ck");
             if (!s.expectActive("frmxsck", "Cmbkhmc", "销售出库 opening"))
                 return;
             s.click([] { return control("Btnkh_add"); });
             if (!s.expectActive("frmaddkhxx", "Edtkhmc", "新增"))
                 return;
             s.type("Zhao Liu");
             s.key("alt+s");
             if (!answer(s, "客户〖Zhao Liu〗信息录入成功！", "Alt+S") || !s.expectActive("frmxsck", "Cmbchck", "录入成功 → Enter"))
                 return;
             s.gui([] { frmxsck->Cmbchck->setCurrentIndex(0); });
             s.key("alt+a");
             if (s.waitUntil([] { return active() && active() != frmxsck && active() != frmMain; }))
                 s.key("Escape");
             else
                 s.fault("Alt+A after the quick-add opened nothing: " + s.where());
         }},
        {"stock-in: new goods", [](Scene& s) {
             open(s, "Menu_cg_rk");
             if (!s.expectActive("frmcgrk", "Cmbgys", "采购入库 opening"))
                 return;
             s.key("alt+n");
             if (!s.expectActive("frmcgrk_new_add", "Edtspmc", "新商品(&N)"))
                 return;
             s.type("Nokia");
             if (s.gui([] { return textOf("Edtspmc"); }) != "Nokia")
                 s.fault("the goods name typed went elsewhere: " + s.gui([] { return textOf("MeoCh"); }));
         }},
        // 部分支付 → an amount → 确定 → 是: back in the stock-in window.
        {"stock-in: partial payment", [](Scene& s) {
             s.gui([] {
                 ShopBuilder::StockInDraft({ShopBuilder::Line(kPhone, "1000", 1, QStringLiteral("860000000000051"))},
                                           {.partner = QStringLiteral("供A")});
             });
             open(s, "Menu_cg_rk");
             if (!s.expectActive("frmcgrk", "Cmbgys", "采购入库 opening"))
                 return;
             s.click([] { return control("Btnzhifubufen"); });
             if (!s.expectActive("frmzhifubufen", "Edtbenci", "部分支付"))
                 return;
             s.type("400");
             s.key("Return Return");
             if (!answer(s, "应付金额【1000.00】元，本次实付〖400.00〗元", "确定"))
                 return;
             s.expectActive("frmcgrk", {}, "是");
         }},
        // 部分收款 opens on the amount, selected: what is typed replaces it.
        {"sales: partial receipt", [](Scene& s) {
             s.gui([] {
                 ShopBuilder::SaleDraft({ShopBuilder::Line(kPhone, "1200", 1, serial(18), QStringLiteral("供A"))},
                                        {.partner = QStringLiteral("张三")});
             });
             open(s, "Menu_xs_ck");
             if (!s.expectActive("frmxsck", "Cmbkhmc", "销售出库 opening"))
                 return;
             s.click([] { return control("Btnzhifubufen"); });
             if (!s.expectActive("frmshoukuanbufen", "Edtbenci", "部分收款"))
                 return;
             s.type("5");
             if (s.gui([] { return textOf("Edtbenci"); }) != "5")
                 s.fault("5 typed into the amount gives " + s.gui([] { return textOf("Edtbenci"); }));
             s.key("Escape");
             s.expectActive("frmxsck", {}, "Esc");
         }},
        // 维修受理 → 确定 → 是 → 成功: back in the repair list.
        {"repair: intake", [](Scene& s) {
             open(s, "Menu_wx_sljs");
             if (!s.expectActive("frmwxsl", "DBGridEh1", "维修受理与结算 opening"))
                 return;
             s.key("alt+w");
             if (!s.expectActive("frmwxsl_sl", "Edtch", "维修受理(&W)"))
                 return;
             s.type(serial(20));
             s.key("Return");
             s.pause(300);
             s.gui([] {
                 if (auto* c = control<QComboBox>("Cmbjsr"))
                     c->setCurrentIndex(0);
             });
             s.key("alt+o");
             if (!answer(s, "确实要受理本次维修记录吗？", "确定") || !answer(s, "本店售出手机维修受理成功！", "是"))
                 return;
             s.expectActive("frmwxsl", "DBGridEh1", "成功 → Enter");
         }},
        // The clerk leaves a quick-add with Esc and at once clicks into another
        // program: what is typed there stays there.
        {"counter: another program right after a dialog", [](Scene& s) {
             OtherProgram other(s);
             if (!other.waitUp() || !openCounter(s) || !scan(s, 8, "scan"))
                 return;
             s.key("alt+n");
             if (s.expectActive("frmaddkhxx", "Edtkhmc", "Alt+N"))
                 leaveRightAfterEsc(s, other, [] { return frmxsck_pos; });
         }},
        {"stock-in: another program right after a dialog", [](Scene& s) {
             OtherProgram other(s);
             if (!other.waitUp())
                 return;
             open(s, "Menu_cg_rk");
             if (!s.expectActive("frmcgrk", "Cmbgys", "采购入库 opening"))
                 return;
             s.click([] { return control("Btngys_add"); });
             if (s.expectActive("frmaddghs", "Edtkhmc", "新增"))
                 leaveRightAfterEsc(s, other, [] { return frmcgrk; });
         }},
        // The window of long work closes on its own while the clerk is in
        // another program, which keeps the keyboard.
        {"main window: work ends while another program is active", [](Scene& s) {
             OtherProgram other(s);
             if (!other.waitUp() || !leaveDuringWork(s, other))
                 return;
             // The work says so: the message waits for the clerk, who comes
             // back to the program for it.
             announce(s, kCompacted);
             typeElsewhere(s, other, "typed after the work ended");
             s.clickAt(s.gui([] { return frmMain->mapToGlobal(frmMain->rect().center()); }));
             if (answer(s, "数据库压缩成功", "back in the program"))
                 s.expectActive("frmMain", {}, "the message answered");
         }},
        // A backup's message comes up while the compaction's waits for the
        // clerk, who comes back by 数据备份.
        {"main window: two messages wait while another program is active", [](Scene& s) {
             OtherProgram other(s);
             if (!other.waitUp() || !leaveDuringWork(s, other))
                 return;
             s.post([] {
                 QTimer::singleShot(0, [] { MessageBox(kBackedUp, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation); });
                 MessageBox(kCompacted, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
             });
             backByButton(s, other, "frmMain", "TBtn_Buckup", 0, {kBackedUp, kCompacted});
         }},
        // The backup window's own message waits while the clerk is in another
        // program, who comes back by its 备份 button: no second backup starts.
        {"backup: its message waits while another program is active", [](Scene& s) {
             OtherProgram other(s);
             if (!other.waitUp())
                 return;
             open(s, "Menu_data_backup");
             if (!s.expectActive("frmdatabackup", {}, "数据备份 opening"))
                 return;
             s.clickAt(other.at());
             if (!leftFor(s, other, "a click into the other program"))
                 return;
             announce(s, kBackedUp);
             backByButton(s, other, "frmdatabackup", "BackBtn", 0, {kBackedUp});
         }},
        // The lists, managers and queries open with the keyboard in their list.
        {"lists: opening", [](Scene& s) {
             for (const char* item : {"Menu_BaseSet_ck", "Menu_cg_rkmanage", "Menu_cw_ghsyfk", "Menu_tj_spsellinfo",
                                      "Menu_tj_ghsbill", "Menu_tj_xsindex", "Menu_ck_ch_search"}) {
                 open(s, item);
                 const bool opened = s.waitUntil([] { return active() && active() != frmMain; });
                 if (opened && !s.gui([] { return QApplication::focusWidget() && qobject_cast<TDBGrid*>(QApplication::focusWidget()); }))
                     s.fault(QString::fromLatin1(item) + " opening: expected its list, saw " + s.where());
                 s.key("Escape");
                 s.expectActive("frmMain", {}, QString::fromLatin1(item) + " closed");
             }
         }},
        // 查找 and its dialog closed, a print preview left with Alt+X: the
        // keyboard is back in the list and Down walks its rows.
        {"lists: after search and preview", [](Scene& s) {
             open(s, "Menu_cg_rkmanage");
             if (!s.expectActive("frmcgrk_manage", "DBGridEh1", "采购入库单管理 opening"))
                 return;
             s.key("alt+s");
             if (!s.waitUntil([] { return active() && active()->objectName() != "frmcgrk_manage"; }))
                 return s.fault("查找(&S) opened nothing");
             s.key("Escape");
             if (!s.expectActive("frmcgrk_manage", "DBGridEh1", "查找 closed with Esc"))
                 return;
             s.gui([] { DM->AQRTemp->setRecNo(0); });
             s.key("Down");
             if (!s.waitUntil([] { return DM->AQRTemp->RecNo() == 1; }))
                 s.fault("Down after 查找 did not walk the rows: " + s.where());
             s.key("Escape");
             open(s, "Menu_BaseSet_ck");
             if (!s.expectActive("frmckxx", "DBGridEh1", "仓库设置 opening"))
                 return;
             s.key("alt+p");
             if (!s.expectActive("PrintPreviewDialog", {}, "打印(&P)"))
                 return;
             s.key("alt+x");
             s.expectActive("frmckxx", "DBGridEh1", "the preview closed with Alt+X");
         }},
        // 付款 opened and left with Esc, 收款 carried out: the account list goes on
        // with the keyboard in its list.
        {"accounts: payment and receipt", [](Scene& s) {
             open(s, "Menu_cw_ghsyfk");
             if (!s.expectActive("frmghsyfk", "DBGridEh1", "供货商应付款 opening"))
                 return;
             // The dialog opens on the amount to pay, selected: a digit typed replaces it.
             s.key("alt+f");
             if (!s.expectActive("frmghsyfk_fk", "Edtbcfk", "付款(&F)"))
                 return;
             s.type("5");
             if (s.gui([] { return textOf("Edtbcfk"); }) != "5")
                 s.fault("5 typed into 本次付款 gives " + s.gui([] { return textOf("Edtbcfk"); }));
             s.key("Escape");
             if (!s.expectActive("frmghsyfk", "DBGridEh1", "付款 closed with Esc"))
                 return;
             s.key("Escape");
             open(s, "Menu_cw_khysk");
             if (!s.expectActive("frmkhysk", "DBGridEh1", "客户应收款 opening"))
                 return;
             s.key("alt+k");
             if (!s.expectActive("frmkhysk_sk", "Edtbcsk", "收款(&K)"))
                 return;
             s.gui([] { control<QComboBox>("Cmbjsr")->setCurrentIndex(0); });
             s.key("alt+o");
             if (!answer(s, "本次收款【", "确定") || !answer(s, "本次收款操作成功！", "是"))
                 return;
             s.expectActive("frmkhysk", "DBGridEh1", "本次收款操作成功 → Enter");
         }},
    };
}

const QMap<QString, Flow>& flows()
{
    static const QMap<QString, Flow> all = [] {
        QMap<QString, Flow> all = shopDay();
        // The compaction's message waits while the clerk is in another
        // program, who comes back by 员工资料 or 数据备份, with a click or a
        // press held down.
        struct Button { const char* name; const char* caption; };
        for (const Button b : {Button{"TBtn_Ygxx", "员工资料"}, Button{"TBtn_Buckup", "数据备份"}})
            for (const int holdMs : {0, 400})
                all.insert(QStringLiteral("main window: a message waits, back by %1 %2")
                               .arg(QString::fromUtf8(b.caption), holdMs > 0 ? QStringLiteral("held") : QStringLiteral("clicked")),
                           [button = b.name, holdMs](Scene& s) {
                               OtherProgram other(s);
                               if (!other.waitUp() || !leaveDuringWork(s, other))
                                   return;
                               announce(s, kCompacted);
                               backByButton(s, other, "frmMain", button, holdMs, {kCompacted});
                           });
        return all;
    }();
    return all;
}
}

class TestFocus : public QObject {
    Q_OBJECT
    QProcess wm;

private slots:
    void initTestCase()
    {
        const QString problem = Desktop::StartWindowManager(wm);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanupTestCase() { Desktop::StopWindowManager(wm); }

    // The flows in three parts by where they happen, a function each.
    void atTheCounter_data() { flowRows(Counter); }
    void atTheCounter() { play(); }
    void inTheMainWindow_data() { flowRows(MainWindow); }
    void inTheMainWindow() { play(); }
    void inDocumentsAndLists_data() { flowRows(Elsewhere); }
    void inDocumentsAndLists() { play(); }

private:
    enum Part { Counter, MainWindow, Elsewhere };
    static Part partOf(const QString& flow)
    {
        const QString place = flow.section(u':', 0, 0);
        return place == "counter" ? Counter : place == "main window" || place == "backup" ? MainWindow : Elsewhere;
    }
    static void flowRows(Part part)
    {
        QTest::addColumn<QString>("flow");
        for (const QString& name : flows().keys())
            if (partOf(name) == part)
                QTest::newRow(qPrintable(name)) << name;
    }
    void play()
    {
        QFETCH(QString, flow);
        Shop shop;
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
        const QStringList faults = Desktop::Play(flows().value(flow));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Several flows save a sale, a stock-in, a payment or a repair on the way.
        VERIFY_BOOKS();
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariable("YL_CHILD") == QLatin1String(OtherProgram::Work))
        return OtherProgram::Run();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFocus tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_focus.moc"
