/*
 * Builds and runs the program's main window. It holds an MDI area for the navigation window, a
 * menu bar, a toolbar whose buttons trigger menu actions, four status panels and a one-second
 * clock. Most menu items go through kFunctions, which pairs an item's object name with the right
 * it needs and the factory of its modal window. AddItem greys the items the table cannot open, and
 * OpenFunction checks the right, creates the window and hands it to ShowModal, which owns and
 * frees it. Object names tie the menus, the toolbar and the table together, so they must match
 * exactly.
 */
#include "TfrmMain.h"
#include "BaseSet.h"
#include "Clock.h"
#include "DataFolder.h"
#include "DesktopOpener.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Rights.h"
#include "ShellArt.h"
#include "Sql.h"
#include "StartDate.h"
#include "TextUtil.h"
#include "ToolBarButton.h"
#include "Tfrmabout.h"
#include "DataMaintenance.h"
#include "Tfrmdatabackup.h"
#include "Tfrmdataclearall.h"
#include "Tfrmdatarestore.h"
#include "SubsystemStart.h"
#include "Tfrmghsgh_bill_info.h"
#include "Tfrmghsxx.h"
#include "Tfrmghsysk.h"
#include "Tfrmghsyfk.h"
#include "Tfrmkhxs_bill_info.h"
#include "Tfrmkhxx.h"
#include "Tfrmkhysk.h"
#include "Tfrmkhytk.h"
#include "Tfrmcgrk.h"
#include "Tfrmcgrk_manage.h"
#include "Tfrmcgth.h"
#include "Tfrmchsearch.h"
#include "Tfrmkcdb.h"
#include "Tfrmkcdb_manage.h"
#include "Tfrmkcpdd.h"
#include "Tfrmkcpdmanage.h"
#include "Tfrmcgth_manage.h"
#include "Tfrmxsck_manage.h"
#include "Tfrmghsfl.h"
#include "Tfrmghsjb.h"
#include "Tfrmghsjb_fl_manage.h"
#include "Tfrmkhfl.h"
#include "Tfrmkhjb.h"
#include "Tfrmkhjb_fl_manage.h"
#include "Tfrmspjxczhinfo.h"
#include "Tfrmspzl.h"
#include "Tfrmspzl_alert.h"
#include "Tfrmckxx.h"
#include "Tfrmjldw.h"
#include "Tfrmwxgzlx.h"
#include "Tfrmwxsl.h"
#include "Tfrmwxsl_sf_info.h"
#include "Tfrmygxx.h"
#include "Tfrmyggz.h"
#include "Tfrmyggz_tc_info.h"
#include "Tfrmsprkinfo.h"
#include "Tfrmxsspinfo.h"
#include "Tfrmspthinfo.h"
#include "Tfrmygxs_bill_info.h"
#include "Tfrmspxs_index.h"
#include "Tfrmkhxs_index.h"
#include "Tfrmygxs_index.h"
#include "Tfrmyssz.h"
#include "Tfrmgsxx.h"
#include "Tfrmkctj.h"
#include "Tfrmlikai.h"
#include "Tfrmlogin.h"
#include "TfrmNavigation.h"
#include "WorkProgress.h"
#include "Tfrmprinttitleset.h"
#include "Tfrmsetquanxian_add.h"
#include "Tfrmsetquanxian_edit.h"
#include "Tfrmviewch_history.h"
#include "Tfrmwnl.h"
#include "Tfrmxsck.h"
#include "Tfrmxsck_pos.h"
#include "Tfrmxsth.h"
#include "Tfrmxsth_manage.h"
#include "Tsetquanxian.h"
#include "share.h"
#include "yldata.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <memory>

// The destructor resets this pointer only while it still points at the window being destroyed.
TfrmMain* frmMain = nullptr;
// When set, ShowModal hands each dialog to this hook instead of running exec, and still frees the
// dialog afterwards.
std::function<void(QDialog*)> TfrmMain::ModalHook;
// When set, OpenUrl asks this hook instead of the desktop; a false answer counts as the address
// not being taken.
std::function<bool(const QUrl&)> TfrmMain::UrlHook;

namespace {
// Creates a window into its instance variable, which goes back to none when
// the window is freed.
template <class T>
QDialog* Create(T*& instance)
{
    // The lambda keeps a reference to the caller's pointer variable, which must outlive the
    // window. When the window is freed (ShowModal frees it on return), that variable goes back to
    // nullptr, so the next open makes a fresh window.
    instance = new T;
    QObject::connect(instance, &QObject::destroyed, [&instance] { instance = nullptr; });
    return instance;
}

// The functions that the menu items open: the right each one tests first and
// the window it creates. A window that is not part of the program yet has no
// factory, and its menu item, toolbar button and navigation entry stay greyed;
// giving it its factory is all it takes to bring it in.
struct FunctionDef {
    // Matched, character for character, against the object name that AddItem gives the action.
    const char* item;
    const char* right;          // nullptr: no right needed
    QDialog* (*create)();
    bool ownHandler = false;    // the handler does its work itself, without a window
};

// Rows are searched in order and the first row with a name wins. Two base-set rows reuse the right
// and the window of their warehouse and repair counterparts, so one right grants both menu items.
const FunctionDef kFunctions[] = {
    {"Menu_system_passedit", "xtgl_modi_pass", [] {
         // The password window opens with the current operator's name already in its name box.
         QDialog* d = Create(frmsetquanxian_edit);
         frmsetquanxian_edit->EdtName->setText(CurrentOperator);
         return d;
     }},
    {"Menu_system_czy_add_edit", "xtgl_add_edit_user", [] { return Create(frmsetquanxian_add); }},
    {"Menu_system_czy_quanxian", "xtgl_setquanxian", [] { return Create(setquanxian); }},
    {"Menu_system_editgs", "xtgl_gsxx", [] { return Create(frmgsxx); }},
    {"Menu_system_printtitleset", "xtgl_printinfo", [] { return Create(frmprinttitleset); }},

    {"Menu_cg_rk", "cgtl_cgrk", [] { return Create(frmcgrk); }},
    {"Menu_cg_rkmanage", "cgtl_cgrkmanage", [] { return Create(frmcgrk_manage); }},
    {"Menu_cg_th", "cgtl_cgth", [] { return Create(frmcgth); }},
    {"Menu_cg_thmanage", "cgtl_cgthmanage", [] { return Create(frmcgth_manage); }},

    {"Menu_xs_ck", "xsgl_xsck", [] { return Create(frmxsck); }},
    {"Menu_xs_pos", "xsgl_xsck_pos", [] { return Create(frmxsck_pos); }},
    {"Menu_xs_ckmanage", "xsgl_xsckmanage", [] { return Create(frmxsck_manage); }},
    {"Menu_xs_th", "xsgl_xsth", [] { return Create(frmxsth); }},
    {"Menu_xs_thmanage", "xsgl_xsthmanage", [] { return Create(frmxsth_manage); }},

    {"Menu_ck_spzl", "ckgl_spzl", [] { return Create(frmspzl); }},
    {"Menu_ck_kcdb", "ckgl_kcdb", [] { return Create(frmkcdb); }},
    {"Menu_ck_dbmanage", "ckgl_kcdbmanage", [] { return Create(frmkcdb_manage); }},
    {"Menu_ck_pd", "ckgl_kcpd", [] { return Create(frmkcpdd); }},
    {"Menu_ck_pdmanage", "ckgl_kcpdmanage", [] { return Create(frmkcpdmanage); }},
    {"Menu_ck_kctj", "ckgl_kctj", [] { return Create(frmkctj); }},
    {"Menu_ck_kcjj", "ckgl_kcalert", [] { return Create(frmspzl_alert); }},
    {"Menu_ck_ch_search", "ckgl_chsearch", [] { return Create(frmchsearch); }},

    {"Menu_jbfl_ghsjb", "jbfl_ghsjb", [] { return Create(frmghsjb); }},
    {"Menu_jbfl_ghsfl", "jbfl_ghsfl", [] { return Create(frmghsfl); }},
    {"Menu_jbfl_ghsjbflinfo", "jbfl_ghsjbflman", [] { return Create(frmghsjb_fl_manage); }},
    {"Menu_jbfl_khjb", "jbfl_khjb", [] { return Create(frmkhjb); }},
    {"Menu_jbfl_khfl", "jbfl_khfl", [] { return Create(frmkhfl); }},
    {"Menu_jbfl_khjbflinfo", "jbfl_khjbflman", [] { return Create(frmkhjb_fl_manage); }},

    {"Menu_cw_gzjc", "cwgl_yggzjc", [] { return Create(frmyggz); }},
    {"Menu_cw_xsyj", "cwgl_xsyjtc", [] { return Create(frmyggz_tc_info); }},
    {"Menu_cw_ghsyfk", "cwgl_ghsyfk", [] { return Create(frmghsyfk); }},
    {"Menu_cw_ghsytk", "cwgl_ghsytk", [] { return Create(frmghsysk); }},
    {"Menu_cw_khysk", "cwgl_khysk", [] { return Create(frmkhysk); }},
    {"Menu_cw_khyfk", "cwgl_khyfk", [] { return Create(frmkhytk); }},

    {"Menu_wx_gzlx", "sjwx_gxlxsz", [] { return Create(frmwxgzlx); }},
    {"Menu_wx_sljs", "sjwx_sljs", [] { return Create(frmwxsl); }},
    // The charge query from the menu always lists every charge.
    {"Menu_wx_sfinfo", "sjwx_sfinfo", [] { return Create(frmwxsl_sf_info); }},

    {"Menu_BaseSet_ghs", "jbsz_ghssz", [] { return Create(frmghsxx); }},
    {"Menu_BaseSet_kh", "jbsz_khsz", [] { return Create(frmkhxx); }},
    {"Menu_BaseSet_yg", "jbsz_ygsz", [] { return Create(frmygxx); }},
    {"Menu_BaseSet_ck", "jbsz_cksz", [] { return Create(frmckxx); }},
    {"Menu_BaseSet_ys", "jbsz_yssz", [] { return Create(frmyssz); }},
    {"Menu_BaseSet_dw", "jbsz_jldwsz", [] { return Create(frmjldw); }},
    {"Menu_BaseSet_spzl", "ckgl_spzl", [] { return Create(frmspzl); }},
    {"Menu_BaseSet_gzlx", "sjwx_gxlxsz", [] { return Create(frmwxgzlx); }},

    {"Menu_tj_ghsbill", "tjcx_ghsbill", [] { return Create(frmghsgh_bill_info); }},
    {"Menu_tj_spcgrk", "tjcx_cgqk", [] { return Create(frmsprkinfo); }},
    {"Menu_tj_ygcgth", "tjcx_ygcg", [] { return Create(frmspthinfo); }},
    {"Menu_tj_spjxc", "tjcx_jxczhinfo", [] { return Create(frmspjxczhinfo); }},
    {"Menu_tj_khsell", "tjcx_khbill", [] { return Create(frmkhxs_bill_info); }},
    {"Menu_tj_spsellinfo", "tjcx_xsqk", [] { return Create(frmxsspinfo); }},
    {"Menu_tj_yyysell", "tjcx_ygxs", [] { return Create(frmygxs_bill_info); }},
    {"Menu_tj_ch", "tjcx_viewch", [] { return Create(frmviewch_history); }},
    {"Menu_tj_xsindex", "tjcx_xsindex", [] { return Create(frmspxs_index); }},
    {"Menu_tj_khindex", "tjcx_khindex", [] { return Create(frmkhxs_index); }},
    {"Menu_tj_yyyindex", "tjcx_ygindex", [] { return Create(frmygxs_index); }},

    {"Menu_data_backup", "sjwh_sjbf", [] { return Create(frmdatabackup); }},
    {"Menu_data_restore", "sjwh_sjhf", [] { return Create(frmdatarestore); }},
    {"Menu_data_compress", "sjwh_sjys", nullptr, true},      // compaction: a question, then the work; no window
    {"Menu_data_clearall", "sjwh_sjcsh", [] { return Create(frmdataclearall); }},

    {"W1", nullptr, [] { return Create(frmwnl); }},          // 万年历查询: no right needed
};

// A linear search by exact name; it gives nullptr for the items outside the table, such as
// leaving, login and help.
const FunctionDef* findFunction(const QString& item)
{
    for (const FunctionDef& f : kFunctions)
        if (item == QLatin1String(f.item))
            return &f;
    return nullptr;
}
}

// AddItem calls this once, while building each item. The enabled state it sets is not recomputed
// later, so a row whose factory appears only later is not enabled by this call.
bool TfrmMain::FunctionAvailable(const QString& menuItem)
{
    const FunctionDef* f = findFunction(menuItem);
    return !f || f->create || f->ownHandler; // items outside the table (lock, help, ...) are always there
}

// Gives an empty string both for items outside the table and for rows without a right, such as W1.
QString TfrmMain::FunctionRight(const QString& menuItem)
{
    const FunctionDef* f = findFunction(menuItem);
    return f && f->right ? QString::fromLatin1(f->right) : QString();
}

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppTitle());
    setWindowIcon(ShellArt::Icon(QStringLiteral("砚"), ShellArt::GroupColour(9)));

    // The MDI area is made first, because the navigation window is later added into it as a
    // subwindow.
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(QColor(0x8f, 0xa8, 0xc8));
    setCentralWidget(MdiArea);

    // The order matters: the toolbar looks up its buttons' actions among the menu's actions, so
    // BuildMenus must run before BuildToolBar.
    BuildMenus();
    BuildToolBar();

    // Panel 0 holds the operator, 1 the date, 2 the weekday and 3 the clock, which FormShow and
    // Timer1Timer fill. Panel 0 alone is left-aligned and raised.
    const int widths[4] = {180, 90, 90, 90};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFixedWidth(widths[i]);
        StatusPanels[i]->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | (i == 0 ? QFrame::Raised : QFrame::Sunken));
        statusBar()->addWidget(StatusPanels[i]);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ticks every second from construction on; each tick rewrites only the clock panel.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer1->start();

    // Registers the subsystems' reprint kinds and statement windows each time a main window is
    // built.
    InstallSubsystems();
    // Retitles the window whenever the company name is changed. The hook captures this window,
    // which is why the destructor clears it.
    Tfrmgsxx::CompanyNameChanged = [this](const QString& name) {
        setWindowTitle(Caption(name, QStringLiteral("   ")));
    };
}

TfrmMain::~TfrmMain()
{
    Tfrmgsxx::CompanyNameChanged = nullptr;
    if (frmMain == this)
        frmMain = nullptr;
}

QString TfrmMain::AppTitle() { return QStringLiteral("砚澜手机销售管理系统 V3.1 单机版"); }

// Trims the company name. An empty name gives the bare title; any other name gives the title, the
// gap and the name in brackets. For example, " X " with a three-blank gap gives the title, three
// blanks and then "[X]".
QString TfrmMain::Caption(const QString& company, const QString& gap)
{
    const QString name = company.trimmed();
    return name.isEmpty() ? AppTitle() : AppTitle() + gap + u'[' + name + u']';
}

// Builds one menu action whose object name is the key used by kFunctions, MenuItem and the
// toolbar. The group picks the icon colour through ShellArt::GroupColour.
QAction* TfrmMain::AddItem(QMenu* menu, const char* name, const char* caption, void (TfrmMain::*handler)(),
                           int group)
{
    const QString text = QString::fromUtf8(caption);
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    QString glyph = text;
    // "POS " is removed before the first character is taken, so "POS 销售(&P)" draws "销" instead of
    // "P".
    glyph.remove(QStringLiteral("POS "));
    a->setIcon(ShellArt::Icon(glyph.left(1), ShellArt::GroupColour(group)));
    connect(a, &QAction::triggered, this, handler);
    // Items outside kFunctions are always enabled here; rows are enabled only when they have a
    // factory or their own handler.
    a->setEnabled(FunctionAvailable(a->objectName()));
    menu->addAction(a);
    return a;
}

// The names given here must match kFunctions and the toolbar's item names, because
// FunctionAvailable and MenuItem find the actions by these names. A mismatch greys nothing and can
// leave a button without its action.
void TfrmMain::BuildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this](const char* name, const char* caption) {
        QMenu* m = MainMenu1->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        return m;
    };

    QMenu* m = menu("Menu_system", "系统管理(&S)");
    AddItem(m, "Menu_system_likai", "暂时离开(&L)", &TfrmMain::Menu_system_likaiClick, 10);
    AddItem(m, "Menu_system_relogin", "重新登陆(&R)", &TfrmMain::Menu_system_reloginClick, 10);
    m->addSeparator();
    AddItem(m, "Menu_system_passedit", "修改口令(&P)", &TfrmMain::Menu_system_passeditClick, 10);
    // This submenu is added directly rather than through menu(), so its object name is set here by
    // hand.
    QMenu* czy = m->addMenu(QStringLiteral("操作员管理(&M)"));
    czy->setObjectName(QStringLiteral("Menu_system_czy"));
    AddItem(czy, "Menu_system_czy_add_edit", "添加或删除操作员", &TfrmMain::Menu_system_czy_add_editClick, 10);
    AddItem(czy, "Menu_system_czy_quanxian", "设置操作员权限", &TfrmMain::Menu_system_czy_quanxianClick, 10);
    AddItem(m, "Menu_system_editgs", "公司信息修改(&E)", &TfrmMain::Menu_system_editgsClick, 10);
    AddItem(m, "Menu_system_printtitleset", "打印信息设置(&F)", &TfrmMain::Menu_system_printtitlesetClick, 10);
    m->addSeparator();
    AddItem(m, "Menu_system_exit", "退出系统(&X)", &TfrmMain::Menu_system_exitClick, 10);

    m = menu("Menu_cg", "采购管理(&I)");
    AddItem(m, "Menu_cg_rk", "采购入库(&A)", &TfrmMain::Menu_cg_rkClick, 1);
    AddItem(m, "Menu_cg_rkmanage", "采购入库单管理(&B)", &TfrmMain::Menu_cg_rkmanageClick, 1);
    m->addSeparator();
    AddItem(m, "Menu_cg_th", "采购退货(&T)", &TfrmMain::Menu_cg_thClick, 1);
    AddItem(m, "Menu_cg_thmanage", "采购退货单管理(&R)", &TfrmMain::Menu_cg_thmanageClick, 1);

    m = menu("Menu_xs", "销售管理(&L)");
    AddItem(m, "Menu_xs_ck", "销售出库(&C)", &TfrmMain::Menu_xs_ckClick, 2);
    AddItem(m, "Menu_xs_pos", "POS 销售(&P)", &TfrmMain::Menu_xs_posClick, 2);
    AddItem(m, "Menu_xs_ckmanage", "销售出库单管理(&S)", &TfrmMain::Menu_xs_ckmanageClick, 2);
    m->addSeparator();
    AddItem(m, "Menu_xs_th", "销售退货(&T)", &TfrmMain::Menu_xs_thClick, 2);
    AddItem(m, "Menu_xs_thmanage", "销售退货单管理(&R)", &TfrmMain::Menu_xs_thmanageClick, 2);

    m = menu("Menu_ck", "仓库管理(&K)");
    AddItem(m, "Menu_ck_spzl", "商品资料管理(&Z)", &TfrmMain::Menu_ck_spzlClick, 3);
    m->addSeparator();
    AddItem(m, "Menu_ck_kcdb", "库存调拨(&D)", &TfrmMain::Menu_ck_kcdbClick, 3);
    AddItem(m, "Menu_ck_dbmanage", "库存调拨单管理(&E)", &TfrmMain::Menu_ck_dbmanageClick, 3);
    m->addSeparator();
    AddItem(m, "Menu_ck_pd", "库存盘点(&P)", &TfrmMain::Menu_ck_pdClick, 3);
    AddItem(m, "Menu_ck_pdmanage", "库存盘点单管理(&Q)", &TfrmMain::Menu_ck_pdmanageClick, 3);
    m->addSeparator();
    AddItem(m, "Menu_ck_kctj", "商品库存统计(&T)", &TfrmMain::Menu_ck_kctjClick, 3);
    AddItem(m, "Menu_ck_kcjj", "库存警戒商品(&J)", &TfrmMain::Menu_ck_kcjjClick, 3);
    m->addSeparator();
    AddItem(m, "Menu_ck_ch_search", "手机串号分布(&C)", &TfrmMain::Menu_ck_ch_searchClick, 3);

    m = menu("Menu_jbfl", "价保返利(&F)");
    AddItem(m, "Menu_jbfl_ghsjb", "供货商价保(&B)", &TfrmMain::Menu_jbfl_ghsjbClick, 4);
    AddItem(m, "Menu_jbfl_ghsfl", "供货商返利(&L)", &TfrmMain::Menu_jbfl_ghsflClick, 4);
    AddItem(m, "Menu_jbfl_ghsjbflinfo", "供货商价保返利综合查询(&Z)", &TfrmMain::Menu_jbfl_ghsjbflinfoClick, 4);
    m->addSeparator();
    AddItem(m, "Menu_jbfl_khjb", "客户价保(&J)", &TfrmMain::Menu_jbfl_khjbClick, 4);
    AddItem(m, "Menu_jbfl_khfl", "客户返利(&F)", &TfrmMain::Menu_jbfl_khflClick, 4);
    AddItem(m, "Menu_jbfl_khjbflinfo", "客户价保返利综合查询(&Y)", &TfrmMain::Menu_jbfl_khjbflinfoClick, 4);

    m = menu("Menu_cw", "财务管理(&C)");
    AddItem(m, "Menu_cw_gzjc", "员工工资及奖惩信息(&G)", &TfrmMain::Menu_cw_gzjcClick, 5);
    AddItem(m, "Menu_cw_xsyj", "员工销售业绩及提成(&Y)", &TfrmMain::Menu_cw_xsyjClick, 5);
    m->addSeparator();
    QAction* a = AddItem(m, "Menu_cw_ghsyfk", "供货商应付款(&F)", &TfrmMain::Menu_cw_ghsyfkClick, 5);
    // Only these two items carry a status tip; it is copied to the tooltip so that hovering shows
    // it too.
    a->setStatusTip(QStringLiteral("我公司应该付给供货商的款项"));
    a->setToolTip(a->statusTip());
    a = AddItem(m, "Menu_cw_ghsytk", "供货商应退款(&T)", &TfrmMain::Menu_cw_ghsytkClick, 5);
    a->setStatusTip(QStringLiteral("供货商应退还我公司的款项"));
    a->setToolTip(a->statusTip());
    m->addSeparator();
    AddItem(m, "Menu_cw_khysk", "客户应收款(&S)", &TfrmMain::Menu_cw_khyskClick, 5);
    AddItem(m, "Menu_cw_khyfk", "客户应付款(&K)", &TfrmMain::Menu_cw_khyfkClick, 5);

    m = menu("Menu_wx", "手机维修(&W)");
    AddItem(m, "Menu_wx_gzlx", "故障类型设置(&X)", &TfrmMain::Menu_wx_gzlxClick, 6);
    m->addSeparator();
    AddItem(m, "Menu_wx_sljs", "维修受理与结算(&S)", &TfrmMain::Menu_wx_sljsClick, 6);
    AddItem(m, "Menu_wx_sfinfo", "维修收费查询(&C)", &TfrmMain::Menu_wx_sfinfoClick, 6);

    m = menu("Menu_BaseSet", "基本设置(&B)");
    AddItem(m, "Menu_BaseSet_ghs", "供货商设置(&H)", &TfrmMain::Menu_BaseSet_ghsClick, 9);
    AddItem(m, "Menu_BaseSet_kh", "客户设置(&K)", &TfrmMain::Menu_BaseSet_khClick, 9);
    AddItem(m, "Menu_BaseSet_yg", "员工设置(&M)", &TfrmMain::Menu_BaseSet_ygClick, 9);
    AddItem(m, "Menu_BaseSet_ck", "仓库设置(&C)", &TfrmMain::Menu_BaseSet_ckClick, 9);
    AddItem(m, "Menu_BaseSet_ys", "颜色设置(&Y)", &TfrmMain::Menu_BaseSet_ysClick, 9);
    AddItem(m, "Menu_BaseSet_dw", "计量单位设置(&J)", &TfrmMain::Menu_BaseSet_dwClick, 9);
    AddItem(m, "Menu_BaseSet_spzl", "商品资料管理(&S)", &TfrmMain::Menu_BaseSet_spzlClick, 9);
    AddItem(m, "Menu_BaseSet_gzlx", "维修故障类型(&X)", &TfrmMain::Menu_BaseSet_gzlxClick, 9);

    m = menu("Menu_tj", "统计查询(&T)");
    AddItem(m, "Menu_tj_ghsbill", "供货商供货情况及帐务查询(&G)", &TfrmMain::Menu_tj_ghsbillClick, 7);
    AddItem(m, "Menu_tj_spcgrk", "商品采购情况查询(&Q)", &TfrmMain::Menu_tj_spcgrkClick, 7);
    AddItem(m, "Menu_tj_ygcgth", "员工经手采购情况查询(&Y)", &TfrmMain::Menu_tj_ygcgthClick, 7);
    m->addSeparator();
    AddItem(m, "Menu_tj_spjxc", "商品进销存综合查询(&Z)", &TfrmMain::Menu_tj_spjxcClick, 7);
    m->addSeparator();
    AddItem(m, "Menu_tj_khsell", "客户销售情况及帐务查询(&K)", &TfrmMain::Menu_tj_khsellClick, 7);
    AddItem(m, "Menu_tj_spsellinfo", "商品销售情况查询(&X)", &TfrmMain::Menu_tj_spsellinfoClick, 7);
    AddItem(m, "Menu_tj_yyysell", "员工经手销售情况查询(&S)", &TfrmMain::Menu_tj_yyysellClick, 7);
    m->addSeparator();
    AddItem(m, "Menu_tj_ch", "手机串号综合查询(&H)", &TfrmMain::Menu_tj_chClick, 7);
    AddItem(m, "Menu_tj_xsindex", "商品销售排行榜(&A)", &TfrmMain::Menu_tj_xsindexClick, 7);
    AddItem(m, "Menu_tj_khindex", "客户销售排行榜(&B)", &TfrmMain::Menu_tj_khindexClick, 7);
    AddItem(m, "Menu_tj_yyyindex", "营业员销售排行榜(&C)", &TfrmMain::Menu_tj_yyyindexClick, 7);

    m = menu("Menu_data", "数据维护(&D)");
    AddItem(m, "Menu_data_backup", "数据备份(&B)", &TfrmMain::Menu_data_backupClick, 8);
    AddItem(m, "Menu_data_restore", "数据恢复(&R)", &TfrmMain::Menu_data_restoreClick, 8);
    AddItem(m, "Menu_data_compress", "数据压缩(&Y)", &TfrmMain::Menu_data_compressClick, 8);
    m->addSeparator();
    AddItem(m, "Menu_data_clearall", "数据初始化(&C)", &TfrmMain::Menu_data_clearallClick, 8);

    m = menu("Menu_help", "帮助(&H)");
    a = AddItem(m, "Menu_help_shuming", "使用说明", &TfrmMain::Menu_help_shumingClick, 9);
    // F1 of the main window: a window open over it (the counter's F1 goes to
    // its serial box) keeps the key, even while one of its drop-down lists is open.
    a->setShortcut(QKeySequence(Qt::Key_F1));
    // The window shortcut context limits F1 to this window, so a dialog opened over it gets its
    // own F1.
    a->setShortcutContext(Qt::WindowShortcut);
    AddItem(m, "Menu_help_daohang", "系统导航(&H)", &TfrmMain::Menu_help_daohangClick, 9);
    AddItem(m, "W1", "万年历(&W)", &TfrmMain::W1Click, 9);
    m->addSeparator();
    a = AddItem(m, "Menu_help_vistweb", "访问我们网站(&V)", &TfrmMain::Menu_help_vistwebClick, 9);
    // Without a configured address there is nothing to visit.
    a->setVisible(!AppSettings::webSite().isEmpty());
    AddItem(m, "Menu_help_about", "关于(&A)", &TfrmMain::Menu_help_aboutClick, 9);
}

// Each button mirrors a menu action found by its object name: it takes the action's icon and
// enabled state, and follows later changes of that state. Every item name in the table must name
// an action that BuildMenus made.
void TfrmMain::BuildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(20, 20));

    struct ButtonDef { const char* name; const char* caption; const char* hint; const char* item; };
    // item: the menu item whose handler the button calls (and whose greying it follows);
    // "" is a separator; the exit button closes the window.
    static const ButtonDef buttons[] = {
        {"TBtn_DaoHang", "系统导航", "图形界面导航", "Menu_help_daohang"},
        {"", "", "", ""},
        {"TBtn_LiKai", "暂时离开", "暂时离开系统", "Menu_system_likai"},
        {"TBtn_ReLogin", "重新登陆", "重新登陆系统", "Menu_system_relogin"},
        {"", "", "", ""},
        {"TBtn_Spzl", "商品资料", "商品基本资料管理", "Menu_ck_spzl"},
        {"TBtn_Ghs", "供货商", "供货商资料", "Menu_BaseSet_ghs"},
        {"TBtn_Khxx", "客户资料", "客户资料", "Menu_BaseSet_kh"},
        {"TBtn_Ygxx", "员工资料", "员工资料", "Menu_BaseSet_yg"},
        {"TBtn_Alert", "库存警戒", "库存警戒商品查询", "Menu_ck_kcjj"},
        {"", "", "", ""},
        {"TBtn_Wxsl", "维修受理", "手机维修受理与结算", "Menu_wx_sljs"},
        {"TBtn_Buckup", "数据备份", "数据备份", "Menu_data_backup"},
        {"", "", "", ""},
        {"TBtn_Help", "使用帮助", "使用说明", "Menu_help_shuming"},
        {"", "", "", ""},
        {"TBtn_Exit", "退出", "退出系统", "Menu_system_exit"},
    };
    for (const ButtonDef& b : buttons) {
        // An empty name marks a separator, and the other fields of that row are not read.
        if (!*b.name) {
            ToolBar1->addSeparator();
            continue;
        }
        // Looked up by name among the children that BuildMenus created.
        QAction* item = MenuItem(QLatin1String(b.item));
        QToolButton* btn = ToolBarButton(ToolBar1, QLatin1String(b.name), QString::fromUtf8(b.caption),
                                         QString::fromUtf8(b.hint));
        btn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        btn->setMinimumSize(55, 35);
        btn->setIcon(item->icon());
        btn->setEnabled(item->isEnabled());
        // Keeps the button's greying in step each time the action reports a change.
        connect(item, &QAction::changed, btn, [btn, item] { btn->setEnabled(item->isEnabled()); });
        // The button runs the same handler as its menu item.
        connect(btn, &QToolButton::clicked, item, [item] { item->trigger(); });
    }
}

// findChild searches all descendants and gives the first object of that name, or nullptr when
// there is none.
QAction* TfrmMain::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

QToolButton* TfrmMain::ToolButton(const QString& name) const { return findChild<QToolButton*>(name); }

void TfrmMain::SetStatusText(int panel, const QString& text)
{
    // Panel numbers outside 0..3 are ignored here, and StatusText gives an empty string for them.
    if (panel >= 0 && panel < 4)
        StatusPanels[panel]->setText(text);
}

QString TfrmMain::StatusText(int panel) const
{
    return panel >= 0 && panel < 4 ? StatusPanels[panel]->text() : QString();
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // FormShow runs only on the first show; later shows, such as after a restore from minimised,
    // leave the window's contents as they are.
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    // The navigation window is opened first, so it is in the MDI area before the title and the
    // panels are filled.
    Menu_help_daohangClick();
    QString company;
    // A failure in reading the company is handled by Guarded and leaves company empty, which gives
    // the bare title.
    Guarded([&] { company = BaseSet::text(QStringLiteral("gs_name")).trimmed(); });
    setWindowTitle(Caption(company, QStringLiteral("    ")));
    SetStatusText(0, QStringLiteral("当前操作员：") + CurrentOperator);
    const QDate today = Clock::today();
    // The date and weekday are set only here, while the timer refreshes only the clock.
    SetStatusText(1, DateText(today));
    static const char* const weekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // dayOfWeek gives Monday 1 to Sunday 7, so % 7 maps Sunday to index 0 of the table: 7 % 7 = 0,
    // while Wednesday stays 3.
    SetStatusText(2, QString::fromUtf8(weekdays[today.dayOfWeek() % 7]));
    // Fills the clock at once instead of waiting a second for the first tick.
    Timer1Timer();
}

void TfrmMain::Timer1Timer()
{
    SetStatusText(3, Clock::now().toString(QStringLiteral("HH:mm:ss")));
}

// ---- opening windows -----------------------------------------------------------

void TfrmMain::ShowModal(QDialog* dialog)
{
    // Takes ownership: the dialog is freed when this returns, on the hook's path as on exec's. A
    // window made by Create therefore also clears its instance variable here.
    std::unique_ptr<QDialog> owner(dialog);
    if (ModalHook) {
        ModalHook(dialog);
        return;
    }
    // Opened without an owner, the window still belongs to the main window on
    // the desktop: minimised and raised together, never lost behind it while
    // the main window waits for it.
    if (!dialog->parentWidget() && isVisible() && windowHandle()) {
        // winId creates the dialog's native window now, so windowHandle exists and can be linked
        // before exec shows the dialog.
        dialog->winId();
        if (dialog->windowHandle())
            dialog->windowHandle()->setTransientParent(windowHandle());
    }
    // Blocks until the dialog closes; the owner frees it right after.
    dialog->exec();
}

void TfrmMain::OpenFunction(const char* menuItem)
{
    const FunctionDef* f = findFunction(QLatin1String(menuItem));
    // Rows without a factory, the compaction row among them, do nothing here; compaction has its
    // own handler.
    if (!f || !f->create)
        return; // not part of the program yet; its item is greyed
    // The right is read from the database every time: a right just granted or
    // withdrawn applies at once.
    if (f->right && !CheckOperatorRight(QLatin1String(f->right)))
        return;
    // The window is created only after the right is granted, so an operator who is refused gets no
    // window.
    ShowModal(f->create());
}

void TfrmMain::OpenUrl(const QUrl& url, std::function<void()> notTaken)
{
    // Without a hook, DesktopOpener gets the address and the callback. With a hook, the hook
    // decides, and notTaken runs only when the hook gives false and a callback was given.
    if (!UrlHook)
        DesktopOpener::Open(url, std::move(notTaken));
    else if (!UrlHook(url) && notTaken)
        notTaken();
}

// Leaving, logging in again and the about box are outside kFunctions, so they need no right and
// are never greyed.
void TfrmMain::Menu_system_likaiClick() { ShowModal(Create(frmlikai)); }
void TfrmMain::Menu_system_reloginClick() { ShowModal(Create(frmlogin)); }
void TfrmMain::Menu_system_passeditClick() { OpenFunction("Menu_system_passedit"); }
void TfrmMain::Menu_system_czy_add_editClick() { OpenFunction("Menu_system_czy_add_edit"); }
void TfrmMain::Menu_system_czy_quanxianClick() { OpenFunction("Menu_system_czy_quanxian"); }
void TfrmMain::Menu_system_editgsClick() { OpenFunction("Menu_system_editgs"); }
void TfrmMain::Menu_system_printtitlesetClick() { OpenFunction("Menu_system_printtitleset"); }
// Goes through closeEvent, where the exit question is asked.
void TfrmMain::Menu_system_exitClick() { close(); }

void TfrmMain::Menu_cg_rkClick() { OpenFunction("Menu_cg_rk"); }
void TfrmMain::Menu_cg_rkmanageClick() { OpenFunction("Menu_cg_rkmanage"); }
void TfrmMain::Menu_cg_thClick() { OpenFunction("Menu_cg_th"); }
void TfrmMain::Menu_cg_thmanageClick() { OpenFunction("Menu_cg_thmanage"); }

void TfrmMain::Menu_xs_ckClick() { OpenFunction("Menu_xs_ck"); }
void TfrmMain::Menu_xs_posClick() { OpenFunction("Menu_xs_pos"); }
void TfrmMain::Menu_xs_ckmanageClick() { OpenFunction("Menu_xs_ckmanage"); }
void TfrmMain::Menu_xs_thClick() { OpenFunction("Menu_xs_th"); }
void TfrmMain::Menu_xs_thmanageClick() { OpenFunction("Menu_xs_thmanage"); }

void TfrmMain::Menu_ck_spzlClick() { OpenFunction("Menu_ck_spzl"); }
void TfrmMain::Menu_ck_kcdbClick() { OpenFunction("Menu_ck_kcdb"); }
void TfrmMain::Menu_ck_dbmanageClick() { OpenFunction("Menu_ck_dbmanage"); }
void TfrmMain::Menu_ck_pdClick() { OpenFunction("Menu_ck_pd"); }
void TfrmMain::Menu_ck_pdmanageClick() { OpenFunction("Menu_ck_pdmanage"); }
void TfrmMain::Menu_ck_kctjClick() { OpenFunction("Menu_ck_kctj"); }
void TfrmMain::Menu_ck_kcjjClick() { OpenFunction("Menu_ck_kcjj"); }
void TfrmMain::Menu_ck_ch_searchClick() { OpenFunction("Menu_ck_ch_search"); }

void TfrmMain::Menu_jbfl_ghsjbClick() { OpenFunction("Menu_jbfl_ghsjb"); }
void TfrmMain::Menu_jbfl_ghsflClick() { OpenFunction("Menu_jbfl_ghsfl"); }
void TfrmMain::Menu_jbfl_ghsjbflinfoClick() { OpenFunction("Menu_jbfl_ghsjbflinfo"); }
void TfrmMain::Menu_jbfl_khjbClick() { OpenFunction("Menu_jbfl_khjb"); }
void TfrmMain::Menu_jbfl_khflClick() { OpenFunction("Menu_jbfl_khfl"); }
void TfrmMain::Menu_jbfl_khjbflinfoClick() { OpenFunction("Menu_jbfl_khjbflinfo"); }

void TfrmMain::Menu_cw_gzjcClick() { OpenFunction("Menu_cw_gzjc"); }
void TfrmMain::Menu_cw_xsyjClick() { OpenFunction("Menu_cw_xsyj"); }
void TfrmMain::Menu_cw_ghsyfkClick() { OpenFunction("Menu_cw_ghsyfk"); }
void TfrmMain::Menu_cw_ghsytkClick() { OpenFunction("Menu_cw_ghsytk"); }
void TfrmMain::Menu_cw_khyskClick() { OpenFunction("Menu_cw_khysk"); }
void TfrmMain::Menu_cw_khyfkClick() { OpenFunction("Menu_cw_khyfk"); }

void TfrmMain::Menu_wx_gzlxClick() { OpenFunction("Menu_wx_gzlx"); }
void TfrmMain::Menu_wx_sljsClick() { OpenFunction("Menu_wx_sljs"); }
void TfrmMain::Menu_wx_sfinfoClick() { OpenFunction("Menu_wx_sfinfo"); }

void TfrmMain::Menu_BaseSet_ghsClick() { OpenFunction("Menu_BaseSet_ghs"); }
void TfrmMain::Menu_BaseSet_khClick() { OpenFunction("Menu_BaseSet_kh"); }
void TfrmMain::Menu_BaseSet_ygClick() { OpenFunction("Menu_BaseSet_yg"); }
void TfrmMain::Menu_BaseSet_ckClick() { OpenFunction("Menu_BaseSet_ck"); }
void TfrmMain::Menu_BaseSet_ysClick() { OpenFunction("Menu_BaseSet_ys"); }
void TfrmMain::Menu_BaseSet_dwClick() { OpenFunction("Menu_BaseSet_dw"); }
void TfrmMain::Menu_BaseSet_spzlClick() { OpenFunction("Menu_BaseSet_spzl"); }
void TfrmMain::Menu_BaseSet_gzlxClick() { OpenFunction("Menu_BaseSet_gzlx"); }

void TfrmMain::Menu_tj_ghsbillClick() { OpenFunction("Menu_tj_ghsbill"); }
void TfrmMain::Menu_tj_spcgrkClick() { OpenFunction("Menu_tj_spcgrk"); }
void TfrmMain::Menu_tj_ygcgthClick() { OpenFunction("Menu_tj_ygcgth"); }
void TfrmMain::Menu_tj_spjxcClick() { OpenFunction("Menu_tj_spjxc"); }
void TfrmMain::Menu_tj_khsellClick() { OpenFunction("Menu_tj_khsell"); }
void TfrmMain::Menu_tj_spsellinfoClick() { OpenFunction("Menu_tj_spsellinfo"); }
void TfrmMain::Menu_tj_yyysellClick() { OpenFunction("Menu_tj_yyysell"); }
void TfrmMain::Menu_tj_chClick() { OpenFunction("Menu_tj_ch"); }
void TfrmMain::Menu_tj_xsindexClick() { OpenFunction("Menu_tj_xsindex"); }
void TfrmMain::Menu_tj_khindexClick() { OpenFunction("Menu_tj_khindex"); }
void TfrmMain::Menu_tj_yyyindexClick() { OpenFunction("Menu_tj_yyyindex"); }

void TfrmMain::Menu_data_backupClick() { OpenFunction("Menu_data_backup"); }
void TfrmMain::Menu_data_restoreClick() { OpenFunction("Menu_data_restore"); }
void TfrmMain::Menu_data_compressClick()
{
    // Checks its right itself, since it does not go through OpenFunction.
    if (!CheckOperatorRight(QStringLiteral("sjwh_sjys")))
        return;
    if (MessageBox(QStringLiteral("确实要压缩数据库文件吗？"), QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) !=
        Mb::IdYes)
        return;
    // The compaction runs on a thread of its own under a window that cannot be
    // closed before it ends; on failure the database file stays as it was.
    std::optional<DbError> failure;
    {
        // The inner block makes the progress window and the wait cursor go away before any message
        // is shown; the error is kept in failure and shown afterwards.
        TWorkProgress progress(this, QStringLiteral("数据压缩"), QStringLiteral("正在压缩数据库文件，请稍候……"));
        progress.show();
        WaitCursor wait;
        try {
            // Only DbError is caught here. The callback passes each percentage to the progress
            // window.
            DataMaintenance::Compact([&progress](int percent) { progress.setPercent(percent); });
        } catch (const DbError& e) {
            failure = e;
        }
    }
    if (failure) {
        ShowDbError(*failure);
        return;
    }
    // Shown only after the progress window has closed and no error was kept.
    MessageBox(QStringLiteral("数据库压缩成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
}
void TfrmMain::Menu_data_clearallClick() { OpenFunction("Menu_data_clearall"); }

// help.html lies beside the executable, whatever the working folder is.
QString TfrmMain::HelpFile() { return QCoreApplication::applicationDirPath() + QStringLiteral("/help.html"); }

void TfrmMain::Menu_help_shumingClick()
{
    // Where nothing can show the help, the operator learns where it lies and
    // can open it with any browser.
    const QString file = QDir::toNativeSeparators(HelpFile());
    // Existence is checked first, so a missing file gets its own message naming the native path
    // instead of the opener's.
    if (!QFileInfo::exists(HelpFile()))
        MessageBox(QStringLiteral("找不到使用说明文件：\n") + file, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    else
        OpenUrl(QUrl::fromLocalFile(HelpFile()), [file] {
            MessageBox(QStringLiteral("没有可以打开使用说明的程序，请用浏览器打开：\n") + file, QStringLiteral("提示"),
                       Mb::Ok | Mb::IconInformation);
        });
}

void TfrmMain::Menu_help_daohangClick()
{
    if (!frmNavigation) {
        // The navigation window lives as the child of an MDI frame; that frame is freed when it is
        // closed, taking the navigation window with it.
        frmNavigation = new TfrmNavigation(this);
        navigationWindow_ = MdiArea->addSubWindow(frmNavigation);
        navigationWindow_->setAttribute(Qt::WA_DeleteOnClose);
        navigationWindow_->setWindowTitle(frmNavigation->windowTitle());
        navigationWindow_->setWindowIcon(windowIcon());
        // Opens at 865 by 552 pixels, and returns at once so that a first open does not also run
        // the bring-forward steps.
        navigationWindow_->resize(865, 552);
        navigationWindow_->show();
        return;
    }
    // Already open: bring it forward as it is, keeping the chosen group.
    if (navigationWindow_) {
        // A minimised frame is restored first, so that it shows at its normal size when it is
        // activated.
        if (navigationWindow_->isMinimized())
            navigationWindow_->showNormal();
        MdiArea->setActiveSubWindow(navigationWindow_);
        navigationWindow_->raise();
    }
}

void TfrmMain::W1Click() { OpenFunction("W1"); }

void TfrmMain::Menu_help_vistwebClick()
{
    // The address is read again at each click. QUrl::fromUserInput adds a scheme to a bare host
    // name.
    const QString site = AppSettings::webSite();
    if (!site.isEmpty())
        OpenUrl(QUrl::fromUserInput(site));
}

void TfrmMain::Menu_help_aboutClick() { ShowModal(Create(frmabout)); }

// ---- closing -----------------------------------------------------------------

bool TfrmMain::FormCloseQuery()
{
    // Only Yes lets the window close; any other answer keeps it open.
    return MessageBox(QStringLiteral("确定要退出砚澜手机销售管理系统 单机版吗？"), QStringLiteral("提示"),
                      Mb::YesNo | Mb::IconQuestion) == Mb::IdYes;
}

void TfrmMain::FormClose()
{
    // Guarded keeps a failed stamp from stopping the close. The connection is closed afterwards,
    // and only if DM exists and is connected.
    Guarded([&] { StampStartDate(); });
    if (DM && DM->ADOC1.Connected())
        DM->ADOC1.Disconnect();
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    // Once the question has been answered Yes, any later close event is accepted without asking
    // again.
    if (closing_) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    // Set before FormClose runs, so the question is asked only once for a closing.
    closing_ = true;
    FormClose();
    e->accept();
}
