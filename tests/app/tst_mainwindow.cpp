/*
 * Checks the main window's menu items, toolbar buttons, navigation window, caption, status bar,
 * help and exit against a fresh database with one logged-in operator who starts without rights.
 * World replaces the window's two static hooks. ModalHook records the class name of every dialog
 * that would be executed, plus the name in the password dialog's edit. UrlHook records every link
 * handed to the desktop and reports whether a program took it. Handlers are called directly
 * through member pointers looked up by item name. Rights are granted by setting the operator's
 * column to 1 while the window is open.
 */
#include "BaseSet.h"
#include "DataFolder.h"
#include "DatabaseSetup.h"
#include "OperatorAdmin.h"
#include "ReprintKinds.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "TfrmNavigation.h"
#include "Tfrmgsxx.h"
#include "Tfrmsetquanxian_edit.h"
#include "share.h"
#include "yldata.h"
#include <QtTest>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

// The main window against a fresh database; windows that a handler opens are
// caught by the modal hook instead of being shown.
class TestMainWindow : public QObject {
    Q_OBJECT

    struct World {
        // First member, so the fresh database exists before the constructor adds and logs in the
        // operator.
        TestWorld w;
        QStringList opened;            // class names of the windows handed to exec()
        // Every URL handed to UrlHook, in call order, whether or not it was taken.
        QList<QUrl> urls;
        bool opens = true;              // whether a program takes what is handed to the desktop
        World()
        {
            TfrmMain::ModalHook = [this](QDialog* d) {
                opened << QString::fromLatin1(d->metaObject()->className());
                // For the password dialog, the operator name shown in its edit is recorded right
                // after the class name, so a test can see whose password it would change.
                if (auto* e = qobject_cast<Tfrmsetquanxian_edit*>(d))
                    opened << e->EdtName->text();
            };
            TfrmMain::UrlHook = [this](const QUrl& u) { urls << u; return opens; };
            // The operator is added and logged in with no right granted, so every right-guarded
            // item starts out refused.
            OperatorAdmin::Add(QStringLiteral("张三"), QStringLiteral("pw"));
            w.login(QStringLiteral("张三"));
        }
        ~World()
        {
            TfrmMain::ModalHook = nullptr;
            TfrmMain::UrlHook = nullptr;
            // The navigation window is a global that a test may have created. Deleting it keeps it
            // from carrying into the next test; deleting a null pointer does nothing.
            delete frmNavigation;
        }
    };

    using Handler = void (TfrmMain::*)();
    // The menu items that open a window or ask first, by their handlers.
    static const QHash<QString, Handler>& handlers()
    {
        // Built once on first use. handler() returns a null member pointer for any name that is
        // not in this table.
        static const QHash<QString, Handler> h = {
            {"Menu_system_likai", &TfrmMain::Menu_system_likaiClick},
            {"Menu_system_relogin", &TfrmMain::Menu_system_reloginClick},
            {"Menu_system_passedit", &TfrmMain::Menu_system_passeditClick},
            {"Menu_system_czy_add_edit", &TfrmMain::Menu_system_czy_add_editClick},
            {"Menu_system_czy_quanxian", &TfrmMain::Menu_system_czy_quanxianClick},
            {"Menu_system_editgs", &TfrmMain::Menu_system_editgsClick},
            {"Menu_system_printtitleset", &TfrmMain::Menu_system_printtitlesetClick},
            {"Menu_cg_rk", &TfrmMain::Menu_cg_rkClick},
            {"Menu_cg_rkmanage", &TfrmMain::Menu_cg_rkmanageClick},
            {"Menu_cg_thmanage", &TfrmMain::Menu_cg_thmanageClick},
            {"Menu_ck_dbmanage", &TfrmMain::Menu_ck_dbmanageClick},
            {"Menu_ck_pdmanage", &TfrmMain::Menu_ck_pdmanageClick},
            {"Menu_cw_ghsyfk", &TfrmMain::Menu_cw_ghsyfkClick},
            {"Menu_cw_ghsytk", &TfrmMain::Menu_cw_ghsytkClick},
            {"Menu_cw_khysk", &TfrmMain::Menu_cw_khyskClick},
            {"Menu_cw_khyfk", &TfrmMain::Menu_cw_khyfkClick},
            {"Menu_jbfl_ghsjbflinfo", &TfrmMain::Menu_jbfl_ghsjbflinfoClick},
            {"Menu_jbfl_khjbflinfo", &TfrmMain::Menu_jbfl_khjbflinfoClick},
            {"Menu_tj_spcgrk", &TfrmMain::Menu_tj_spcgrkClick},
            {"Menu_tj_yyyindex", &TfrmMain::Menu_tj_yyyindexClick},
            {"Menu_tj_ch", &TfrmMain::Menu_tj_chClick},
            {"Menu_xs_pos", &TfrmMain::Menu_xs_posClick},
            {"Menu_xs_ckmanage", &TfrmMain::Menu_xs_ckmanageClick},
            {"Menu_BaseSet_kh", &TfrmMain::Menu_BaseSet_khClick},
            {"Menu_BaseSet_ys", &TfrmMain::Menu_BaseSet_ysClick},
            {"Menu_BaseSet_yg", &TfrmMain::Menu_BaseSet_ygClick},
            {"Menu_data_backup", &TfrmMain::Menu_data_backupClick},
            {"Menu_data_compress", &TfrmMain::Menu_data_compressClick},
            {"W1", &TfrmMain::W1Click},
            {"Menu_help_about", &TfrmMain::Menu_help_aboutClick},
        };
        return h;
    }
    static Handler handler(const QString& name) { return handlers().value(name); }

private slots:
    // A row whose right is empty opens its window on the first call. A row with a right is first
    // refused, then opens once the right is granted. The compaction row shows its confirmation
    // question instead of a window, because the queued No stops it there.
    void rightCheckedBeforeEveryWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("right");        // "" when none is needed
        QTest::addColumn<QStringList>("window");   // what it shows (windows, then messages); empty: not there yet
        QTest::newRow("lock") << "Menu_system_likai" << "" << QStringList{"Tfrmlikai"};
        QTest::newRow("log in again") << "Menu_system_relogin" << "" << QStringList{"Tfrmlogin"};
        QTest::newRow("about") << "Menu_help_about" << "" << QStringList{"Tfrmabout"};
        QTest::newRow("password") << "Menu_system_passedit" << "xtgl_modi_pass"
                                  << QStringList{"Tfrmsetquanxian_edit", "张三"};
        QTest::newRow("operators") << "Menu_system_czy_add_edit" << "xtgl_add_edit_user"
                                   << QStringList{"Tfrmsetquanxian_add"};
        QTest::newRow("rights") << "Menu_system_czy_quanxian" << "xtgl_setquanxian" << QStringList{"Tsetquanxian"};
        QTest::newRow("company") << "Menu_system_editgs" << "xtgl_gsxx" << QStringList{"Tfrmgsxx"};
        QTest::newRow("print texts") << "Menu_system_printtitleset" << "xtgl_printinfo"
                                     << QStringList{"Tfrmprinttitleset"};
        QTest::newRow("colours") << "Menu_BaseSet_ys" << "jbsz_yssz" << QStringList{"Tfrmyssz"};
        QTest::newRow("staff") << "Menu_BaseSet_yg" << "jbsz_ygsz" << QStringList{"Tfrmygxx"};
        QTest::newRow("stock-in") << "Menu_cg_rk" << "cgtl_cgrk" << QStringList{"Tfrmcgrk"};
        QTest::newRow("stock-in manager") << "Menu_cg_rkmanage" << "cgtl_cgrkmanage" << QStringList{"Tfrmcgrk_manage"};
        QTest::newRow("purchase-return manager") << "Menu_cg_thmanage" << "cgtl_cgthmanage"
                                                 << QStringList{"Tfrmcgth_manage"};
        QTest::newRow("transfer manager") << "Menu_ck_dbmanage" << "ckgl_kcdbmanage" << QStringList{"Tfrmkcdb_manage"};
        QTest::newRow("stocktaking manager") << "Menu_ck_pdmanage" << "ckgl_kcpdmanage"
                                             << QStringList{"Tfrmkcpdmanage"};
        QTest::newRow("supplier payables") << "Menu_cw_ghsyfk" << "cwgl_ghsyfk" << QStringList{"Tfrmghsyfk"};
        QTest::newRow("supplier refunds due") << "Menu_cw_ghsytk" << "cwgl_ghsytk" << QStringList{"Tfrmghsysk"};
        QTest::newRow("customer receivables") << "Menu_cw_khysk" << "cwgl_khysk" << QStringList{"Tfrmkhysk"};
        QTest::newRow("customer payables") << "Menu_cw_khyfk" << "cwgl_khyfk" << QStringList{"Tfrmkhytk"};
        QTest::newRow("supplier price-protection manager") << "Menu_jbfl_ghsjbflinfo" << "jbfl_ghsjbflman"
                                                           << QStringList{"Tfrmghsjb_fl_manage"};
        QTest::newRow("customer price-protection manager") << "Menu_jbfl_khjbflinfo" << "jbfl_khjbflman"
                                                           << QStringList{"Tfrmkhjb_fl_manage"};
        QTest::newRow("goods purchase query") << "Menu_tj_spcgrk" << "tjcx_cgqk" << QStringList{"Tfrmsprkinfo"};
        QTest::newRow("salesperson ranking") << "Menu_tj_yyyindex" << "tjcx_ygindex" << QStringList{"Tfrmygxs_index"};
        QTest::newRow("sales manager") << "Menu_xs_ckmanage" << "xsgl_xsckmanage" << QStringList{"Tfrmxsck_manage"};
        QTest::newRow("serial history") << "Menu_tj_ch" << "tjcx_viewch" << QStringList{"Tfrmviewch_history"};
        QTest::newRow("POS") << "Menu_xs_pos" << "xsgl_xsck_pos" << QStringList{"Tfrmxsck_pos"};
        QTest::newRow("customers") << "Menu_BaseSet_kh" << "jbsz_khsz" << QStringList{"Tfrmkhxx"};
        QTest::newRow("backup") << "Menu_data_backup" << "sjwh_sjbf" << QStringList{"Tfrmdatabackup"};
        QTest::newRow("compaction") << "Menu_data_compress" << "sjwh_sjys" << QStringList{"确实要压缩数据库文件吗？"};
        QTest::newRow("calendar") << "W1" << "" << QStringList{"Tfrmwnl"};
    }
    void rightCheckedBeforeEveryWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, right);
        QFETCH(QStringList, window);
        World world;
        TfrmMain main;
        // MenuItem finds the action by its object name; an item missing from the window fails
        // here.
        QAction* action = main.MenuItem(item);
        QVERIFY(action);
        // Items whose window is not there yet are disabled, and all others are enabled.
        QCOMPARE(action->isEnabled(), !window.isEmpty());
        // FunctionRight names the operator column that the handler checks, or returns empty when
        // none is checked.
        QCOMPARE(TfrmMain::FunctionRight(item), right);

        // Without the right: the message and no window (or nothing at all for a greyed item).
        (main.*handler(item))();
        // An item without a right goes straight to its window, and a disabled item does nothing,
        // so neither shows a message. Otherwise the refusal appears with the title and flags that
        // the rights check uses.
        if (right.isEmpty() || window.isEmpty()) {
            QVERIFY(world.w.messages.shown.isEmpty());
        } else {
            QCOMPARE(world.w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
            QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("提示"));
            QCOMPARE(world.w.messages.shown[0].flags, 64);
        }
        if (!right.isEmpty()) {
            // The refused call must not have opened anything.
            QVERIFY(world.opened.isEmpty());
            // Granted while the program runs: the next choice opens the window.
            TestWorld::exec(QStringLiteral("update operator set %1=1 where czy='张三'").arg(right));
            world.w.messages.clear();
            world.w.messages.answers << Mb::IdNo; // a question before the work is declined
            (main.*handler(item))();
        }
        // For an item without a right this is the result of the first call; for the others it is
        // the second call, since messages were cleared. Example: compaction opens no window and
        // leaves just its question text, which matches the one-entry list.
        QCOMPARE(world.opened + world.w.messages.texts(), window);
    }

    // No button of a toolbar takes the keyboard, in the main window and in
    // every window it opens: the keyboard stays in the list below.
    void toolbarButtonsTakeNoKeyboard()
    {
        World world;
        QStringList taking;
        // Collects window class and button name for every toolbar button whose focus policy is not
        // NoFocus. Every window is checked, shown or not.
        auto check = [&](QWidget* window) {
            window->ensurePolished();   // as before it first shows
            for (const QToolBar* bar : window->findChildren<QToolBar*>())
                for (const QToolButton* b : bar->findChildren<QToolButton*>())
                    if (b->focusPolicy() != Qt::NoFocus)
                        taking << window->metaObject()->className() + QStringLiteral("/") + b->objectName();
        };
        // Replaces World's hook for this test only, so each dialog a handler would execute is
        // inspected instead of recorded. The World destructor clears it afterwards.
        TfrmMain::ModalHook = [&](QDialog* d) { check(d); };
        TfrmMain main;
        check(&main);
        // Every listed handler is called once, after its right is granted, so each one gets as far
        // as its window.
        for (auto it = handlers().cbegin(); it != handlers().cend(); ++it) {
            if (const QString right = TfrmMain::FunctionRight(it.key()); !right.isEmpty())
                TestWorld::exec(QStringLiteral("update operator set %1=1 where czy='张三'").arg(right));
            world.w.messages.answers << Mb::IdNo;   // a question before the work is declined
            (main.*it.value())();
        }
        // On failure, the message names every offending window/button pair.
        QVERIFY2(taking.isEmpty(), qPrintable(taking.join(QStringLiteral(", "))));
    }

    // Rights come from the row of whoever is logged in at call time. The operator with the right
    // opens the company dialog. A newly added operator with no right set is then refused by the
    // same window object.
    void rightsAreReadFromTheCurrentOperator()
    {
        World world;
        TfrmMain main;
        TestWorld::exec("update operator set xtgl_gsxx=1 where czy='张三'");
        main.Menu_system_editgsClick();
        TestWorld::exec("insert into operator (czy, pass) values ('李四', '')");
        world.w.login(QStringLiteral("李四"));
        main.Menu_system_editgsClick();
        QCOMPARE(world.opened, QStringList{"Tfrmgsxx"});
        QCOMPARE(world.w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
    }

    void everyItemNamesARealRight()
    {
        // No login is needed, because only action names and right names are inspected.
        TestWorld w;
        TfrmMain main;
        int items = 0;
        // Only actions named Menu_... plus W1 are counted. Each one's right must be empty or one
        // of the right columns.
        for (QAction* a : main.findChildren<QAction*>()) {
            if (!a->objectName().startsWith("Menu_") && a->objectName() != "W1")
                continue;
            ++items;
            const QString right = TfrmMain::FunctionRight(a->objectName());
            QVERIFY2(right.isEmpty() || RightColumns().contains(right), qPrintable(a->objectName()));
        }
        // Adding or dropping a menu action changes this count and fails the test.
        QCOMPARE(items, 68);
        // Both goods items test the same right, as do both fault-type items.
        QCOMPARE(TfrmMain::FunctionRight("Menu_ck_spzl"), TfrmMain::FunctionRight("Menu_BaseSet_spzl"));
        QCOMPARE(TfrmMain::FunctionRight("Menu_wx_gzlx"), TfrmMain::FunctionRight("Menu_BaseSet_gzlx"));
    }

    // Each toolbar button mirrors its menu item. It has the same enabled state, and a click
    // triggers the item's action exactly once when enabled and not at all when disabled.
    void toolbarButtonsFollowTheirMenuItems_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("item");
        QTest::newRow("navigation") << "TBtn_DaoHang" << "Menu_help_daohang";
        QTest::newRow("lock") << "TBtn_LiKai" << "Menu_system_likai";
        QTest::newRow("customers") << "TBtn_Khxx" << "Menu_BaseSet_kh";
        QTest::newRow("repairs") << "TBtn_Wxsl" << "Menu_wx_sljs";
        QTest::newRow("exit") << "TBtn_Exit" << "Menu_system_exit";
    }
    void toolbarButtonsFollowTheirMenuItems()
    {
        QFETCH(QString, button);
        QFETCH(QString, item);
        World world;
        TfrmMain main;
        QToolButton* b = main.ToolButton(button);
        QVERIFY(b);
        QCOMPARE(b->isEnabled(), main.MenuItem(item)->isEnabled());
        QSignalSpy spy(main.MenuItem(item), &QAction::triggered);
        // Exit asks first; the queued No keeps the window running after the click.
        if (button == "TBtn_Exit")
            world.w.messages.answers << Mb::IdNo;
        b->click();
        QCOMPARE(spy.count(), b->isEnabled() ? 1 : 0);
    }

    // FormShow puts the company name in brackets in the caption and fills four status panes from
    // the operator and the fixed test clock. It starts a one-second timer and opens the navigation
    // window at group 1.
    void showFillsCaptionAndStatusBar()
    {
        World world;
        BaseSet::setValue("gs_name", "砚澜通讯");
        TfrmMain main;
        main.FormShow();
        QCOMPARE(main.windowTitle(), QStringLiteral("砚澜手机销售管理系统 V3.1 单机版    [砚澜通讯]"));
        QCOMPARE(main.StatusText(0), QStringLiteral("当前操作员：张三"));
        QCOMPARE(main.StatusText(1), QStringLiteral("2026-01-20"));
        QCOMPARE(main.StatusText(2), QStringLiteral("星期二"));
        QCOMPARE(main.StatusText(3), QStringLiteral("10:00:00"));
        QCOMPARE(main.Timer1->interval(), 1000);
        QVERIFY(main.Timer1->isActive());
        QVERIFY(frmNavigation);
        QCOMPARE(frmNavigation->SelectedGroup(), 1);
    }

    // The navigation window is a single global: opening it again reuses the same object and keeps
    // the chosen group. Groups are numbered from 1, while buttons and panels are indexed from 0.
    // So clicking button 9 selects group 10 and shows only panel 9.
    void navigationOpensOnceAndKeepsItsGroup()
    {
        World world;
        TfrmMain main;
        frmMain = &main;
        main.Menu_help_daohangClick();
        TfrmNavigation* nav = frmNavigation;
        QVERIFY(nav);
        // The pictures lie beside the program and decode as JPEG.
        for (QLabel* b : nav->GroupButtons)
            QVERIFY(b->property("pictureLoaded").toBool());
        // The picture file is converted to RGB32 so that it can equal the image read back from the
        // label's pixmap.
        QCOMPARE(nav->GroupButtons[0]->pixmap().toImage(),
                 QImage(TfrmNavigation::PictureFile("d1.jpg")).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(nav->GroupButtons[1]->pixmap().toImage(),
                 QImage(TfrmNavigation::PictureFile("e2.jpg")).convertToFormat(QImage::Format_RGB32));
        QVERIFY(nav->FunctionPanels[0]->isVisibleTo(nav));

        QTest::mouseClick(nav->GroupButtons[9], Qt::LeftButton);
        QCOMPARE(nav->SelectedGroup(), 10);
        QVERIFY(nav->FunctionPanels[9]->isVisibleTo(nav));
        QVERIFY(!nav->FunctionPanels[0]->isVisibleTo(nav));
        main.Menu_help_daohangClick();
        QCOMPARE(frmNavigation, nav);
        QCOMPARE(nav->SelectedGroup(), 10);
        frmMain = nullptr;
    }

    // Each Img_ label holds the name of its menu item in the menuItem property and has a Lbl_
    // twin, both following that item's enabled state. Clicking either one calls the same handler
    // as the menu, so the right is checked the same way.
    void navigationEntriesCallTheMenuHandlers()
    {
        World world;
        TfrmMain main;
        frmMain = &main;
        main.Menu_help_daohangClick();
        TfrmNavigation* nav = frmNavigation;
        int entries = 0;
        for (QLabel* img : nav->findChildren<QLabel*>(QRegularExpression("^Img_"))) {
            ++entries;
            const QString item = img->property("menuItem").toString();
            QVERIFY2(main.MenuItem(item), qPrintable(item));
            QCOMPARE(img->isEnabled(), main.MenuItem(item)->isEnabled());
            // mid(4) strips the Img_ prefix, so Img_gsxx pairs with Lbl_gsxx.
            QLabel* lbl = nav->findChild<QLabel*>("Lbl_" + img->objectName().mid(4));
            QVERIFY(lbl);
            QCOMPARE(lbl->isEnabled(), img->isEnabled());
        }
        QCOMPARE(entries, 60);

        // Without the right: the same message as from the menu; with it, the window.
        QTest::mouseClick(nav->findChild<QLabel*>("Img_gsxx"), Qt::LeftButton);
        QCOMPARE(world.w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        TestWorld::exec("update operator set xtgl_gsxx=1 where czy='张三'");
        QTest::mouseClick(nav->findChild<QLabel*>("Lbl_gsxx"), Qt::LeftButton);
        QCOMPARE(world.opened, QStringList{"Tfrmgsxx"});
        // The stock-in entry still lacks its right, so nothing more is opened; this click's
        // refusal is not checked here.
        QTest::mouseClick(nav->findChild<QLabel*>("Img_cgrk"), Qt::LeftButton);
        QCOMPARE(world.opened, QStringList{"Tfrmgsxx"});
        frmMain = nullptr;
    }

    // Exit asks a yes/no question with its own title and flags. No keeps the window and the
    // database connection. Yes closes both; with stock present and no StartDate stored, it stamps
    // the clock's date. A date already stored is kept, and without stock nothing is stamped.
    void exit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("after");
        QTest::newRow("no keeps running") << int(Mb::IdNo) << true << "" << "";
        QTest::newRow("yes stamps the start date") << int(Mb::IdYes) << true << "" << "2026-01-20";
        QTest::newRow("yes keeps a stored date") << int(Mb::IdYes) << true << "2025-06-01" << "2025-06-01";
        QTest::newRow("yes without stock stamps nothing") << int(Mb::IdYes) << false << "" << "";
    }
    void exit()
    {
        QFETCH(int, answer);
        QFETCH(bool, stock);
        QFETCH(QString, stored);
        QFETCH(QString, after);
        World world;
        if (stock)
            TestWorld::exec("insert into sprkinfo (spmc, rksl) values ('iPhone', 2)");
        BaseSet::setValue("StartDate", stored);
        TfrmMain main;
        main.show();
        // The message hook gives this answer to the next question, which is the exit confirmation.
        world.w.messages.answers << answer;
        main.Menu_system_exitClick();
        QCOMPARE(world.w.messages.texts(), QStringList{"确定要退出砚澜手机销售管理系统 单机版吗？"});
        QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("提示"));
        QCOMPARE(world.w.messages.shown[0].flags, 36);
        QCOMPARE(main.isVisible(), answer == Mb::IdNo);
        // Yes disconnects the database. It is reconnected right after so that BaseSet can still be
        // read below.
        QCOMPARE(DM->ADOC1.Connected(), answer == Mb::IdNo);
        DM->ADOC1.Connect();
        QCOMPARE(BaseSet::text("StartDate"), after);
    }

    // The document lists and the serial-number history print every kind of
    // document again through what the subsystems registered when the main
    // window started (an unregistered kind would stop the program).
    void startRegistersEveryReprintedKind()
    {
        World world;
        TfrmMain main;
        // Each of the six template names must give a non-empty memo list from what the main window
        // registered when it was built.
        for (const char* templateName : {"cgrk", "cgth", "xsck", "xsth", "kcdb", "wxsl"})
            QVERIFY2(!ReprintKinds::MemosOf(QLatin1String(templateName), QStringLiteral("NONE"), Money()).isEmpty(),
                     templateName);
    }

    // F1 hands the help file beside the program to the desktop through UrlHook. When no program
    // takes it, one message ends with the file's native path.
    void helpOpensTheFileBesideTheProgram()
    {
        World world;
        TfrmMain main;
        QCOMPARE(main.MenuItem("Menu_help_shuming")->shortcut(), QKeySequence(Qt::Key_F1));
        main.Menu_help_shumingClick();
        QCOMPARE(world.urls, QList<QUrl>{QUrl::fromLocalFile(TfrmMain::HelpFile())});
        QVERIFY(QFile::exists(TfrmMain::HelpFile()));
        QVERIFY(world.w.messages.shown.isEmpty());
        // No program to show it: the operator is told where the file is.
        world.opens = false;
        main.Menu_help_shumingClick();
        QCOMPARE(world.w.messages.shown.size(), 1);
        QVERIFY(world.w.messages.lastText().endsWith(QDir::toNativeSeparators(TfrmMain::HelpFile())));
        QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("提示"));
    }

    // The caption adds the company name in brackets only when the name is more than blanks.
    // FormShow puts four spaces before the bracket, while the company dialog's notification puts
    // three.
    void captionBracketsOnlyAFirmName_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("changed");
        QTest::newRow("none yet") << "" << "砚澜手机销售管理系统 V3.1 单机版" << "砚澜手机销售管理系统 V3.1 单机版";
        QTest::newRow("blanks only") << "  " << "砚澜手机销售管理系统 V3.1 单机版" << "砚澜手机销售管理系统 V3.1 单机版";
        QTest::newRow("a company") << "砚澜通讯" << "砚澜手机销售管理系统 V3.1 单机版    [砚澜通讯]"
                                   << "砚澜手机销售管理系统 V3.1 单机版   [砚澜通讯]";
    }
    void captionBracketsOnlyAFirmName()
    {
        QFETCH(QString, company);
        QFETCH(QString, shown);
        QFETCH(QString, changed);
        World world;
        BaseSet::setValue("gs_name", company);
        TfrmMain main;
        main.FormShow();
        QCOMPARE(main.windowTitle(), shown);
        // The company dialog sets the caption again when it saves a name.
        Tfrmgsxx::CompanyNameChanged(company);
        QCOMPARE(main.windowTitle(), changed);
    }

    void webSiteItemFollowsTheSetting()
    {
        World world;
        {
            TfrmMain main;
            QVERIFY(!main.MenuItem("Menu_help_vistweb")->isVisible());
            main.Menu_help_vistwebClick();
            QVERIFY(world.urls.isEmpty());
        }
        {
            // Scoped so that QSettings writes the value out when it is destroyed, before the next
            // window reads the file.
            QSettings s(DataFolder::file("ylmobile.ini"), QSettings::IniFormat);
            s.setValue("links/WebSite", "www.example.com");
        }
        // A new window is built because the item's visibility is decided from the setting at
        // construction.
        TfrmMain main;
        QVERIFY(main.MenuItem("Menu_help_vistweb")->isVisible());
        main.Menu_help_vistwebClick();
        QCOMPARE(world.urls, QList<QUrl>{QUrl("http://www.example.com")});
    }
};

// QTEST_MAIN builds the application object and runs every private slot; the moc include supplies
// the Q_OBJECT code for this class.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
