#include "BaseSet.h"
#include "RepairOrders.h"
#include "RepairShop.h"
#include "ManagerDriver.h"
#include "Report.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "Tfrmwxsl.h"
#include "Tfrmwxsl_js.h"
#include "Tfrmwxsl_search.h"
#include "Tfrmwxsl_sf.h"
#include "Tfrmwxsl_sf_info.h"
#include "Tfrmwxsl_sf_info_search.h"
#include "Tfrmwxsl_sl.h"
#include "share.h"
#include "yldata.h"
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The orders window and the charge query around their lists: refusals on an
// empty list, the rights of the actions, printing, the searches and the menu.
namespace {
const QString kNoRight = QStringLiteral("对不起，您没有这个权限！");

// Two orders: 甲's in repair with two charges, 乙's settled with one.
struct TwoOrders {
    QString inRepair, settled;
    TwoOrders()
    {
        inRepair = RepairShop::takeIn("甲", "100");
        RepairShop::charge(inRepair, "30", "换屏");
        RepairCharge c;
        c.operatorName = CurrentOperator;
        c.number = inRepair;
        c.date = QDate(2026, 1, 25);
        c.fee = MoneyValue("50");
        c.repairer = "李四";
        c.item = "100%原装电池";
        RepairCharges::Add(c);
        settled = RepairShop::takeIn("乙_客户", "0");
        RepairShop::charge(settled, "80", "换屏");
        RepairOrders::Settle(settled, QDate(2026, 1, 22), "王五", MoneyValue("80"));
    }
};

void chooseCriterion(TSearchDialog& d, const QString& label)
{
    d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText(label));
}
}

class TestRepairWindows : public QObject {
    Q_OBJECT
private slots:
    void emptyListRefusesEachAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("charge") << "charge" << "没有要进行维修收费的维修单！" << 64;
        QTest::newRow("change charge") << "change" << "没有要修改的维修收费记录！" << 64;
        QTest::newRow("delete charge") << "deleteCharge" << "没有要删除的维修收费记录！" << 16;
        QTest::newRow("settle") << "settle" << "没有要结算的维修单！" << 64;
        QTest::newRow("delete order") << "deleteOrder" << "没有要删除的维修单！" << 64;
        QTest::newRow("print") << "print" << "表格内没有要打印的维修单数据！" << 64;
        QTest::newRow("export") << "export" << "表格内没有要导出的维修单数据！" << 64;
    }
    void emptyListRefusesEachAction()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(int, flags);
        TestWorld w;
        w.login();
        Tfrmwxsl win;
        QVERIFY(DM->AQRTemp->Active());
        QVERIFY(!DM->AQRTemp2->Active());
        const QHash<QString, void (Tfrmwxsl::*)()> handlers = {
            {"charge", &Tfrmwxsl::TBtnWxsfClick},      {"change", &Tfrmwxsl::EditChargeClick},
            {"deleteCharge", &Tfrmwxsl::DeleteChargeClick}, {"settle", &Tfrmwxsl::TBtnQjjsClick},
            {"deleteOrder", &Tfrmwxsl::TBtnDeletewsdClick}, {"print", &Tfrmwxsl::PrintOneClick},
            {"export", &Tfrmwxsl::TBtnExportClick}};
        (win.*handlers.value(action))();
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown.last().flags, flags);
    }

    // Intake, settlement, deleting an order and the settlement's charge
    // records each test their own right when used.
    void actionsTestTheirRights_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("intake") << "sjwx_sljs_wxsl";
        QTest::newRow("settlement") << "sjwx_sljs_qjjs";
        QTest::newRow("delete order") << "sjwx_sljs_delete";
        QTest::newRow("charge records") << "sjwx_sfinfo";
    }
    void actionsTestTheirRights()
    {
        QFETCH(QString, missing);
        TestWorld w;
        w.login();
        RepairShop::seed();
        TwoOrders orders;
        QStringList rights = {"sjwx_sljs", "sjwx_sljs_wxsl", "sjwx_sljs_wxsf", "sjwx_sljs_qjjs", "sjwx_sljs_delete",
                              "sjwx_sfinfo"};
        rights.removeAll(missing);
        RepairShop::loginWith(w, rights);
        Tfrmwxsl win;
        QVERIFY(LocateRow(DM->AQRTemp, "wxdh", orders.inRepair));
        if (missing == "sjwx_sljs_wxsl") {
            win.TBtnWxslClick();
        } else if (missing == "sjwx_sljs_qjjs") {
            win.TBtnQjjsClick();
        } else if (missing == "sjwx_sljs_delete") {
            win.TBtnDeletewsdClick();
        } else {
            Tfrmwxsl_js js;
            js.Lblwxdh->setText(orders.inRepair);
            js.BtnSfinfoClick();
        }
        QCOMPARE(w.messages.texts(), QStringList{kNoRight});
        QCOMPARE(TestWorld::count("wxd"), 2);
        QCOMPARE(RepairOrders::State(orders.inRepair), QStringLiteral("在修"));
        VERIFY_BOOKS();
    }

    // The intake slip: the order's fields, its charges as lines and the
    // shop's repair agreement when the print settings ask for it.
    void printFillsTheRepairOrder_data()
    {
        QTest::addColumn<bool>("printAgreement");
        QTest::newRow("with the agreement") << true;
        QTest::newRow("without it") << false;
    }
    void printFillsTheRepairOrder()
    {
        QFETCH(bool, printAgreement);
        TestWorld w;
        w.login();
        RepairShop::seed();
        TwoOrders orders;
        BaseSet::setValues({{"IsPrintRepair", printAgreement ? 1 : 0},
                            {"Repairxyinfo", "一、保修期内免费维修。\n二、三个月内未取机，本店不再保管。"}});
        Tfrmwxsl win;
        QVERIFY(LocateRow(DM->AQRTemp, "wxdh", orders.settled));
        QHash<QString, QString> memos;
        int lineCount = -1;
        QTemporaryDir dir;
        bool pdf = false;
        Report::setPreviewHandler([&](Report& r) {
            for (const QString& m : r.reportTemplate().memoNames())
                memos.insert(m, r.memoText(m));
            lineCount = r.lines()->rowCount();
            pdf = r.toPdf(dir.filePath("wx.pdf"));
        });
        win.PrintOneClick();
        Report::setPreviewHandler({});
        QVERIFY(w.messages.shown.isEmpty());
        QVERIFY(pdf);
        QCOMPARE(lineCount, 1);
        QCOMPARE(memos.value("Meo_Name"), QStringLiteral("砚澜通讯器材店"));
        QCOMPARE(memos.value("Meo_wxdh"), orders.settled);
        QCOMPARE(memos.value("Meo_khmc"), QStringLiteral("乙_客户"));
        QCOMPARE(memos.value("Meo_wxzt"), QStringLiteral("取机"));
        QCOMPARE(memos.value("Meo_sxqk"), QStringLiteral("客户送修"));
        QCOMPARE(memos.value("Meo_qjrq"), QStringLiteral("2026-01-22"));
        QCOMPARE(memos.value("Meo_qjjsr"), QStringLiteral("王五"));
        QCOMPARE(memos.value("Meo_ysfy"), QStringLiteral("0.00"));
        QCOMPARE(memos.value("Meo_wxzfy"), QStringLiteral("80.00"));
        QCOMPARE(memos.value("Meo_gzxx"), QStringLiteral("不开机，"));
        QCOMPARE(memos.value("Meo_wxxy"), printAgreement ? BaseSet::text("Repairxyinfo") : QString());
        VERIFY_BOOKS();
    }

    // Opened from a settlement, the charge query lists that order's charges
    // only, and its searches stay within the order; typed text is literal and
    // a date range takes both end days.
    void chargeQueryOfOneOrder()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        TwoOrders orders;
        Tfrmwxsl_sf_info info(nullptr, orders.inRepair);
        QCOMPARE(info.DBGridEh1->RowCount(), 2);
        QCOMPARE(info.DBGridEh1->FooterText(2), QStringLiteral("￥80.00"));

        Tfrmwxsl_sf_info_search s(&info, info.OneRepair);
        QCOMPARE(s.TiaoJianCmb->count(), 5);
        chooseCriterion(s, "维修项目");
        s.SearchStrEdt->setText("换屏");
        s.SearchBtnClick();
        QCOMPARE(info.DBGridEh1->RowCount(), 1);
        QCOMPARE(DM->AQRTemp4->FieldByName("wxdh").toString(), orders.inRepair);
        s.SearchStrEdt->setText("%");
        s.SearchBtnClick();
        QCOMPARE(info.DBGridEh1->RowCount(), 1);
        QCOMPARE(DM->AQRTemp4->FieldByName("wxxm").toString(), QStringLiteral("100%原装电池"));
        chooseCriterion(s, "维修日期");
        s.DTP1->setDate(QDate(2026, 1, 21));
        s.DTP2->setDate(QDate(2026, 1, 25));
        s.SearchBtnClick();
        QCOMPARE(info.DBGridEh1->RowCount(), 2);
        s.DTP2->setDate(QDate(2026, 1, 24));
        s.SearchBtnClick();
        QCOMPARE(info.DBGridEh1->RowCount(), 1);

        Tfrmwxsl_sf_info all;
        QCOMPARE(all.DBGridEh1->RowCount(), 3);
        VERIFY_BOOKS();
    }

    // The order search: a state or warranty picked from its two values, a
    // text matched literally; the charges follow the first order found.
    void orderSearch()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        TwoOrders orders;
        RepairShop::takeIn("丙X客户");
        Tfrmwxsl win;
        QCOMPARE(DM->AQRTemp->RecordCount(), 3);
        Tfrmwxsl_search s(&win);
        QCOMPARE(s.TiaoJianCmb->count(), 18);
        chooseCriterion(s, "维修状态");
        QCOMPARE(s.Cmblx->count(), 2);
        s.Cmblx->setCurrentText("取机");
        s.SearchBtnClick();
        QCOMPARE(DM->AQRTemp->RecordCount(), 1);
        QCOMPARE(DM->AQRTemp2->RecordCount(), 1);
        QCOMPARE(DM->AQRTemp2->FieldByName("wxdh").toString(), orders.settled);

        chooseCriterion(s, "是否过保");
        QCOMPARE(s.Cmblx->itemText(0) + s.Cmblx->itemText(1), QStringLiteral("在保修期内已过保修期"));

        chooseCriterion(s, "客户");
        s.SearchStrEdt->setText("_客户");
        s.SearchBtnClick();
        QCOMPARE(DM->AQRTemp->RecordCount(), 1);
        QCOMPARE(DM->AQRTemp->FieldByName("kh").toString(), QStringLiteral("乙_客户"));

        s.Opt2->setChecked(true);
        s.SearchStrEdt->setText("客户");
        s.SearchBtnClick();
        QCOMPARE(DM->AQRTemp->RecordCount(), 0);
        QVERIFY(!DM->AQRTemp2->Active());
        VERIFY_BOOKS();
    }

    // The counter's buttons and menus in their order, and what a double click
    // on each list opens: a new charge on an order, the charge itself on a charge.
    void buttonsMenusAndDoubleClicks()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        TwoOrders orders;
        Tfrmwxsl win;
        QCOMPARE(win.objectName() + win.windowTitle(), QStringLiteral("frmwxsl维修受理与结算"));
        QCOMPARE(ManagerDriver::tools(win.ToolBar1),
                 QStringList({"TBtnWxsl 维修受理(&W)", "TBtnWxsf 维修收费(&A)", "TBtnQjjs 取机结算(&J)",
                              "TBtnDeletewsd 删除维修单", "TBtnSearch 查找(&S)", "TBtnRefresh 刷新(&R)",
                              "TBtnExport 导出Excel", "TBtnPrint 打印(&P)", "TBtnClose 关闭(&X)"}));
        QMenu* orderMenu = ManagerDriver::popupOf(win.DBGridEh1);
        QMenu* chargeMenu = ManagerDriver::popupOf(win.DBGridEh2);
        QVERIFY(orderMenu && chargeMenu);
        QCOMPARE(orderMenu->objectName() + chargeMenu->objectName(), QStringLiteral("PopupMenu1PopupMenu2"));
        QCOMPARE(ManagerDriver::items(orderMenu), QStringList({"PMWxsl 维修受理(&W)", "PMWxsf 新增维修收费(&A)",
                                                               "PMQjjs 取机结算(&J)", "PMDeleteOrder 删除当前维修单"}));
        QCOMPARE(ManagerDriver::items(chargeMenu),
                 QStringList({"PMAddCharge 新增维修记录", "PMEditCharge 修改维修记录", "PMDeleteCharge 删除维修记录"}));
        QCOMPARE(win.DBGridEh1->toolTip(), QStringLiteral("双击进行维修收费，单击右键弹出高级菜单！"));
        QCOMPARE(win.DBGridEh2->toolTip(), QStringLiteral("双击修改维修收费记录，单击右键弹出高级菜单！"));

        QVERIFY(LocateRow(DM->AQRTemp, "wxdh", orders.inRepair));
        QList<qint64> opened;
        qint64 second = 0;
        for (TDBGrid* grid : {win.DBGridEh1, win.DBGridEh2}) {
            DM->AQRTemp2->setRecNo(1);
            second = DM->AQRTemp2->FieldByName("ID").toLongLong();
            QTimer::singleShot(0, [&] {
                opened << frmwxsl_sf->ChargeId;
                frmwxsl_sf->reject();
            });
            emit grid->DblClick();
        }
        QCOMPARE(opened, QList<qint64>({0, second}));
        QVERIFY(w.messages.shown.isEmpty());

        // The export takes the orders as listed.
        WorkbookOpener opener;
        w.messages.answers << Mb::IdYes;
        win.TBtnExport->click();
        QCOMPARE(w.messages.texts(), QStringList{"确实要导出维修单数据到EXCEL文件吗？"});
        QCOMPARE(opener.files.size(), 1);
    }

    // A phone taken in from the orders window is the current order at once.
    void intakeFromTheOrdersWindow()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        RepairShop::takeIn("甲");
        Tfrmwxsl win;
        w.messages.answers << Mb::IdYes;
        QTimer::singleShot(0, [] {
            Tfrmwxsl_sl* d = frmwxsl_sl;
            d->Edtch->setText("MI001");
            d->EdtchEnter();
            d->Cmbjsr->setCurrentIndex(0);
            d->BtnokClick();
        });
        win.TBtnWxslClick();
        QCOMPARE(DM->AQRTemp->RecordCount(), 2);
        QCOMPARE(DM->AQRTemp->FieldByName("wxdh").toString(), QStringLiteral("WX202601200002"));
        QCOMPARE(DM->AQRTemp->FieldByName("ch").toString(), QStringLiteral("MI001"));
        QCOMPARE(DM->AQRTemp2->RecordCount(), 0);
        VERIFY_BOOKS();
    }

    // The repair menu: the counter window, and the charge query listing every
    // charge.
    void repairMenuOpensTheWindows()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        TwoOrders orders;
        QStringList opened;
        int listed = -1;
        TfrmMain::ModalHook = [&](QDialog* d) {
            opened << QString::fromLatin1(d->metaObject()->className());
            if (auto* info = qobject_cast<Tfrmwxsl_sf_info*>(d))
                listed = info->DBGridEh1->RowCount();
        };
        TfrmMain main;
        QVERIFY(main.MenuItem("Menu_wx_sljs")->isEnabled());
        QVERIFY(main.MenuItem("Menu_wx_sfinfo")->isEnabled());
        main.Menu_wx_sljsClick();
        main.Menu_wx_sfinfoClick();
        TfrmMain::ModalHook = nullptr;
        QCOMPARE(opened, QStringList({"Tfrmwxsl", "Tfrmwxsl_sf_info"}));
        QCOMPARE(listed, 3);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestRepairWindows)
#include "tst_repairwindows.moc"
