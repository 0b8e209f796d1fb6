// The payroll window with its generation, search and delete, the bonus entry
// and bonus list, and the commission list with its search, as the user works
// them; and the main window opening both lists under their rights.
#include "GridPrinter.h"
#include "ManagerDriver.h"
#include "Money.h"
#include "OperatorAdmin.h"
#include "Payroll.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "TfrmNavigation.h"
#include "Tfrmyggz.h"
#include "Tfrmyggz_build.h"
#include "Tfrmyggz_jc_add.h"
#include "Tfrmyggz_jc_info.h"
#include "Tfrmyggz_jc_info_search.h"
#include "Tfrmyggz_search.h"
#include "Tfrmyggz_tc_info.h"
#include "Tfrmyggz_tc_info_search.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {
// Month keys in the yyyy-MM form that the yf columns hold. January is the current month of the
// test world, as buildAsks confirms through MonthKey and enteringABonus through the dialog's
// default date of 2026-01-20.
const QString kDec = QStringLiteral("2025-12");
const QString kJan = QStringLiteral("2026-01");

// Three staff members; 张三 sold 3 phones to 刘备 in January and took one back;
// Tom sold accessories. Bonuses of 张三 in January.
void shop()
{
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into khxx (khmc) values ('刘备'), ('关羽'), ('张飞')");
    // 王五 has no allowance and no commission rows, so his generated pay is his base of 1800 in any
    // month. That makes him a fixed term in every month total below.
    TestWorld::exec("insert into ygxx (gh, xm, zw, jbgz, btgz) values "
                    "('001','张三','店长',3000,500), ('002','Tom','营业员',2000,300), ('003','王五','营业员',1800,0)");
    // The January return row keeps sl at -1 but zje positive, while its profit and commission
    // columns are negative. The accessory rows name their handler 'TOM' and 'Tom Lee', so an
    // exact, case-insensitive match on Tom can be told from a part match. 张三's January commission
    // nets 116 - 52 = 64; his December commission is 52.
    const char* rows =
        "insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh) values "
        "('2026-01','2026-01-05','总店','张三','华为Mate60','ALN','黑色',3,1200,3600,'刘备',20,36,60,116,600,'XS202601050001'),"
        "('2026-01','2026-01-09','总店','张三','华为Mate60','ALN','黑色',-1,1200,1200,'刘备',-20,-12,-20,-52,-200,'TS202601090001'),"
        "('2025-12','2025-12-28','总店','张三','华为Mate60','ALN','黑色',1,1200,1200,'关羽',20,12,20,52,200,'XS202512280001'),"
        "('2026-01','2026-01-12','分店','TOM','数据线','C','白色',2,25.25,50.5,'张飞',0.5,0,0,0.5,20.5,'XS202601120001'),"
        "('2026-01','2026-01-15','分店','Tom Lee','数据线','C','白色',1,25,25,'张飞',9,0,0,9,10,'XS202601150001')";
    TestWorld::exec(QString::fromUtf8(rows));
    // 张三's January entries net 200 - 50 = 150. Tom's entry is dated 2026-02, a month no test
    // generates, so it shows only in bonus lists and row counts (three rows in all).
    TestWorld::exec("insert into ygz_jc_info (jcrq, gh, xm, zw, je, jcsy, rq, czy) values "
                    "('2026-01-05','001','张三','店长',200,'全勤','2026-01','系统管理员'),"
                    "('2026-01-10','001','张三','店长',-50,'迟到','2026-01','店长'),"
                    "('2026-02-01','002','Tom','营业员',-100,'迟到','2026-02','系统管理员')");
}

// An operator holding the payroll window's right and the given ones.
void clerk(TestWorld& w, const QStringList& rights = {})
{
    // The operator starts with the two rights that open the payroll and commission windows. Each
    // string in rights is an operator column that is set to 1 afterwards, so a test names only its
    // extra rights, such as generating or deleting months.
    TestWorld::exec("insert into operator (czy, pass, cwgl_yggzjc, cwgl_xsyjtc) values ('店员', '', 1, 1)");
    for (const QString& r : rights)
        TestWorld::exec(QStringLiteral("update operator set %1=1 where czy='店员'").arg(r));
    w.login(QStringLiteral("店员"));
}

// Reads one field of every record of q by index, in the query's own order, so a comparison checks
// ordering as well as content. A query with no records yields an empty list.
QStringList column(TADOQuery* q, const QString& field)
{
    QStringList out;
    for (int r = 0; r < q->RecordCount(); ++r)
        out << q->Value(r, field).toString();
    return out;
}

// Expected amounts are compared as Money prints them, with trailing zeros dropped: 3100 rather
// than 3100.00, and 7914.5.
QString money(const QVariant& v) { return Money::fromVariant(v).text(); }

// Works like column, but passes each value through money so that amounts compare as printed text.
QStringList amounts(TADOQuery* q, const QString& field)
{
    QStringList out;
    for (int r = 0; r < q->RecordCount(); ++r)
        out << money(q->Value(r, field));
    return out;
}

// Runs f once the next modal dialog is up.
void whenModal(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }
}

// Each slot builds its own TestWorld and shop data, so tests share only the DM queries and the
// global dialog pointers, which are read while a dialog is up.
class TestPayrollWindows : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Several tests install preview hooks that capture their locals by reference. Clearing the
        // hook after every test keeps a later print from writing into a frame that no longer
        // exists.
        GridPrinter::setPreviewHook({});
    }

    // The build dialog asks once for a new month and twice for one that exists;
    // only Yes to every question writes.
    void buildAsks_data()
    {
        // Each row gives the queued answers, how many questions the dialog should reach, and
        // whether the month is written.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("written");
        QTest::newRow("new month, yes") << false << QList<int>{Mb::IdYes} << 1 << true;
        QTest::newRow("new month, no") << false << QList<int>{Mb::IdNo} << 1 << false;
        QTest::newRow("existing, no to replacing") << true << QList<int>{Mb::IdNo} << 1 << false;
        QTest::newRow("existing, no to generating") << true << QList<int>{Mb::IdYes, Mb::IdNo} << 2 << false;
        QTest::newRow("existing, yes twice") << true << QList<int>{Mb::IdYes, Mb::IdYes} << 2 << true;
    }
    void buildAsks()
    {
        QFETCH(bool, exists);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(bool, written);
        TestWorld world;
        shop();
        // Generating first makes January exist with base pay 3000. The raise to 3100 that follows
        // lets the check tell a fresh generation (3100) from the kept one (3000).
        if (exists)
            Payroll::Generate(kJan);
        TestWorld::exec("update ygxx set jbgz=3100 where gh='001'");

        Tfrmyggz_build d;
        QCOMPARE(d.MonthKey(), kJan);               // today's year and month
        // The dialog opens on the current month: its key is kJan and Speyufen shows month 1.
        QCOMPARE(d.Speyufen->text(), QStringLiteral("1"));
        // Answers are consumed in order, one per question the dialog asks.
        world.messages.answers = answers;
        d.BtnOk->click();

        QStringList expected;
        if (exists)
            expected << "2026-01月份的工资表已经存在，确实要重新生成该月份的工资表吗？\r\r如果重新生成工资表，则以员工当前工资为依据！";
        expected << "确实要生成2026-01月份的工资表吗？";
        // For an existing month the replace question comes first. mid(0, questions) drops the
        // questions the code never reaches; for example, an existing month answered No gets only
        // the replace question.
        expected = expected.mid(0, questions);
        if (written)
            expected << "操作成功！";
        QCOMPARE(world.messages.texts(), expected);
        QCOMPARE(d.result() == QDialog::Accepted, written);
        const QVariant pay = TestWorld::scalar("select jbgz from ygz_info where yf=? and gh='001'", {kJan});
        // With no row the value is invalid and compares as an empty string. This gives three
        // outcomes: a new generation (3100), the kept month (3000), or nothing.
        QCOMPARE(pay.isValid() ? money(pay) : QString(), written ? "3100" : exists ? "3000" : "");
        // One row per staff member. An existing month keeps its three rows when the user declines.
        QCOMPARE(TestWorld::count("ygz_info", "yf=?", {kJan}), written || exists ? 3 : 0);
        VERIFY_BOOKS();
    }

    void monthsAndTheirStaff()
    {
        TestWorld world;
        world.login();
        shop();
        Payroll::Generate(kJan);
        Payroll::Generate(kDec);
        Tfrmyggz w;
        // FormShow fills AQRTemp with the months and AQRTemp2 with the staff of the current month.
        w.FormShow();
        TADOQuery* months = DM->AQRTemp;
        TADOQuery* staff = DM->AQRTemp2;
        // Months come out sorted even though January was generated first. The staff list starts on
        // the first month, December.
        QCOMPARE(column(months, "yf"), QStringList({kDec, kJan}));
        QCOMPARE(column(staff, "yf"), QStringList({kDec, kDec, kDec}));
        QCOMPARE(w.DBGridEh2->FooterText(0), QStringLiteral("合计："));
        QCOMPARE(w.DBGridEh2->FooterText(1), QStringLiteral("3"));
        // January: 张三 3000+500+64+150 = 3714, Tom 2000+300+0.5 = 2300.5 (only the 'TOM' row
        // counts), 王五 1800, which totals 7814.5. December: 3552 + 2300 + 1800 = 7652. Together the
        // two months give 15466.50.
        QCOMPARE(w.DBGridEh1->FooterText(5), QStringLiteral("￥15466.50"));   // both months' totals

        // Moving in the month list shows that month's staff.
        months->setRecNo(1);
        QCOMPARE(column(staff, "yf"), QStringList({kJan, kJan, kJan}));
        // Footer column 8 now carries January's total, 7814.50, as traced above.
        QCOMPARE(w.DBGridEh2->FooterText(8), QStringLiteral("￥7814.50"));

        // A staff search lists the rows of every month, until the month changes.
        whenModal([] {
            // Choosing the name criterion shows the text edit and hides the year picker.
            frmyggz_search->TiaoJianCmb->setCurrentText(QStringLiteral("姓名"));
            QVERIFY(frmyggz_search->SearchStrEdt->isVisibleTo(frmyggz_search));
            QVERIFY(!frmyggz_search->DTYear->isVisibleTo(frmyggz_search));
            frmyggz_search->SearchStrEdt->setText(QStringLiteral("张"));
            frmyggz_search->SearchBtn->click();
        });
        w.TBtnSearch->click();
        // The search ignores the month filter and finds 张三's rows in January and December. Moving
        // the month list afterwards restores the filtered staff list.
        QCOMPARE(column(staff, "yf"), QStringList({kJan, kDec}));
        months->setRecNo(0);
        QCOMPARE(column(staff, "yf"), QStringList({kDec, kDec, kDec}));

        // A month search: the one month and its staff, or nothing at all.
        for (const auto& [month, found] : {std::pair{1, true}, std::pair{5, false}}) {
            whenModal([month] {
                frmyggz_search->TiaoJianCmb->setCurrentText(QStringLiteral("月份"));
                QVERIFY(!frmyggz_search->SearchStrEdt->isVisibleTo(frmyggz_search));
                frmyggz_search->DTYear->setDate(QDate(2026, 3, 1));
                frmyggz_search->Speyufen->setValue(month);
                frmyggz_search->SearchBtn->click();
            });
            w.TBtnSearch->click();
            QCOMPARE(column(months, "yf"), found ? QStringList{kJan} : QStringList{});
            QCOMPARE(staff->Active(), found);
            QCOMPARE(staff->RecordCount(), found ? 3 : 0);
        }
        // Refresh brings back both months after the empty search.
        w.TBtnRefresh->click();
        QCOMPARE(months->RecordCount(), 2);

        // No criterion chosen.
        whenModal([] { frmyggz_search->SearchBtn->click(); frmyggz_search->reject(); });
        w.TBtnSearch->click();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择查询依据！"));
    }

    void generatingFromTheWindow()
    {
        TestWorld world;
        clerk(world, {"cwgl_yggzjc_gzb"});
        shop();
        Payroll::Generate(kDec);
        Tfrmyggz w;
        w.FormShow();
        // OK accepts the dialog's defaults, which means generating the current month, January.
        whenModal([] { frmyggz_build->BtnOk->click(); });
        w.TBtnBuildGzb->click();
        QCOMPARE(world.messages.lastText(), QStringLiteral("操作成功！"));
        // The new January joins December in the month list, and the staff list still shows three
        // rows.
        QCOMPARE(column(DM->AQRTemp, "yf"), QStringList({kDec, kJan}));
        QCOMPARE(DM->AQRTemp2->RecordCount(), 3);

        // Without the right, no dialog.
        TestWorld::exec("update operator set cwgl_yggzjc_gzb=0 where czy='店员'");
        world.messages.clear();
        w.TBtnBuildGzb->click();
        QCOMPARE(world.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        VERIFY_BOOKS();
    }

    // Pay is handed over in whole fen: a month generated over pay, commission
    // rows and bonuses that older books kept with fractions of a fen pays each
    // column to the fen, halves up, and its sums are the sums of what is shown.
    void payInWholeFen()
    {
        TestWorld world;
        clerk(world, {"cwgl_yggzjc_gzb"});
        TestWorld::exec("insert into ygxx (gh, xm, zw, jbgz, btgz) values "
                        "('001','张三','店长',3000.125,500.005), ('002','Tom','营业员',2000.0049,0)");
        TestWorld::exec(
            "insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh) values "
            "('2026-01','2026-01-05','总店','张三','华为Mate60','ALN','黑色',1,3207.465,3207.465,'刘备',20,32.0746,220.7465,272.8212,2207.465,'XS202601050001'),"
            "('2026-01','2026-01-06','总店','张三','华为Mate60','ALN','黑色',1,3207.465,3207.465,'刘备',20,32.0746,220.7465,272.8212,2207.465,'XS202601060001'),"
            "('2026-01','2026-01-07','总店','Tom','数据线','C','白色',1,0.5,0.5,'刘备',0,0.015,0,0.015,0.5,'XS202601070001')");
        TestWorld::exec("insert into ygz_jc_info (jcrq, gh, xm, zw, je, jcsy, rq, czy) values "
                        "('2026-01-05','001','张三','店长',200,'全勤','2026-01','系统管理员'),"
                        "('2026-01-06','001','张三','店长',0.005,'好评','2026-01','系统管理员')");
        Tfrmyggz w;
        w.FormShow();
        whenModal([] { frmyggz_build->BtnOk->click(); });
        w.TBtnBuildGzb->click();
        QCOMPARE(world.messages.lastText(), QStringLiteral("操作成功！"));
        // Reads the five pay columns of one row, selected by the table name and condition in
        // where, as printed amounts.
        const auto pay = [](const QString& where) {
            QStringList out;
            for (const QVariant& v : Sql::row("select jbgz, btgz, tcje, jcje, hjje from " + where))
                out << money(v);
            return out;
        };
        // 3000.125 → 3000.13 and 500.005 → 500.01. Commission is 2 × 272.8212 = 545.6424 → 545.64,
        // and bonuses 200 + 0.005 → 200.01. The total 4245.79 is exactly the sum of the four shown
        // amounts.
        QCOMPARE(pay("ygz_info where xm = '张三'"), QStringList({"3000.13", "500.01", "545.64", "200.01", "4245.79"}));
        QCOMPARE(pay("ygz_info where xm = 'Tom'"), QStringList({"2000", "0", "0.02", "0", "2000.02"}));
        // The month row sums the shown staff amounts, not the raw ones. Commission is 545.64 +
        // 0.02 = 545.66, and the total is 4245.79 + 2000.02 = 6245.81.
        QCOMPARE(pay("ygz where yf = '2026-01'"), QStringList({"5000.13", "500.01", "545.66", "200.01", "6245.81"}));

        // A bonus entered for the month moves its pay to what generating it again gives.
        Tfrmyggz_jc_add d;
        d.Lblgh->setText(QStringLiteral("002"));
        d.Lblname->setText(QStringLiteral("Tom"));
        d.Lblzw->setText(QStringLiteral("营业员"));
        d.Edtjcje->setText(QStringLiteral("10.005"));
        world.messages.answers = {Mb::IdYes};
        d.Btnok->click();
        // Tom's 10.005 is taken as 10.01. His total becomes 2000.02 + 10.01 = 2010.03, and the
        // month's becomes 6245.81 + 10.01 = 6255.82.
        QCOMPARE(pay("ygz_info where xm = 'Tom'"), QStringList({"2000", "0", "0.02", "10.01", "2010.03"}));
        QCOMPARE(pay("ygz where yf = '2026-01'"), QStringList({"5000.13", "500.01", "545.66", "210.02", "6255.82"}));
        VERIFY_BOOKS();
    }

    void deletingMonths()
    {
        TestWorld world;
        // The clerk lacks cwgl_yggzjc_delgzb, so the first delete is refused before any question.
        clerk(world);
        shop();
        Payroll::Generate(kDec);
        Payroll::Generate(kJan);
        Tfrmyggz w;
        w.FormShow();
        w.TBtnDelete->click();
        QCOMPARE(world.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        QCOMPARE(TestWorld::count("ygz"), 2);

        TestWorld::exec("update operator set cwgl_yggzjc_delgzb=1 where czy='店员'");
        world.messages.clear();
        // Declining the question leaves both months in place.
        world.messages.answers = {Mb::IdNo};
        w.TBtnDelete->click();
        QCOMPARE(TestWorld::count("ygz"), 2);
        world.messages.clear();
        // No answer is queued here. The expected messages show the question for the current month,
        // December, followed by the success notice.
        w.TBtnDelete->click();
        QCOMPARE(world.messages.texts(),
                 QStringList({"确实要删除所有员工【2025-12】月的工资数据吗？", "当前选择月工资数据删除成功！"}));
        QCOMPARE(TestWorld::count("ygz_info", "yf=?", {kDec}), 0);
        // The staff list follows the month that is now current.
        QCOMPARE(column(DM->AQRTemp, "yf"), QStringList{kJan});
        QCOMPARE(column(DM->AQRTemp2, "yf"), QStringList({kJan, kJan, kJan}));

        // The last month: both lists empty.
        w.TBtnDelete->click();
        QCOMPARE(DM->AQRTemp->RecordCount(), 0);
        QVERIFY(!DM->AQRTemp2->Active());
        world.messages.clear();
        w.TBtnDelete->click();
        QCOMPARE(world.messages.texts(), QStringList{"没有要删除的员工月工资数据！"});
        // Deleting months leaves the three bonus records untouched.
        QCOMPARE(TestWorld::count("ygz_jc_info"), 3);
        VERIFY_BOOKS();
    }

    // The window's buttons in their order; the staff list is what a double
    // click, the popup, the export and the print work on.
    void buttonsAndTheStaffList()
    {
        TestWorld world;
        world.login();
        shop();
        Payroll::Generate(kJan);
        Tfrmyggz w;
        w.FormShow();
        QCOMPARE(w.objectName() + w.windowTitle(), QStringLiteral("frmyggz员工工资及奖惩信息"));
        // Each entry is a toolbar button's object name, text and tooltip, in toolbar order;
        // buttons without a tooltip have only two parts.
        QCOMPARE(ManagerDriver::tools(w.ToolBar1),
                 QStringList({"TBtnBuildGzb 生成工资表 生成员工工资表", "TBtnAddJc 奖惩录入(&A) 员工奖惩信息录入",
                              "TBtnSearchJcInfo 奖惩信息(&I) 查询所有员工奖惩信息",
                              "TBtnDelete 删除(&D) 删除选中月份的全部员工工资", "TBtnSearch 查找(&S)",
                              "TBtnRefresh 刷新(&R)", "TBtnExport 导出Excel(&E)", "TBtnPrint 打印(&P)",
                              "TBtnClose 关闭(&X)"}));
        // Only the staff grid carries a popup menu.
        QVERIFY(!ManagerDriver::popupOf(w.DBGridEh1));
        QMenu* menu = ManagerDriver::popupOf(w.DBGridEh2);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu1"));
        QCOMPARE(ManagerDriver::items(menu), QStringList{"SubMenu_JCSearch 当前员工奖惩信息查询(&I)"});
        QCOMPARE(w.DBGridEh1->toolTip(), QString());
        QCOMPARE(w.DBGridEh2->toolTip(), QStringLiteral("双击员工所在行，录入奖惩信息；单击鼠标右键，弹出高级菜单！"));

        // A double click on a month opens nothing; on a staff row, the entry for that member.
        DM->AQRTemp2->setRecNo(1);
        QStringList entered;
        for (TDBGrid* grid : {w.DBGridEh1, w.DBGridEh2}) {
            // A timer is queued before each double click. If the entry dialog opens modally, the
            // timer fires inside it; otherwise processEvents flushes it, so it never carries over
            // into the next grid's iteration.
            QTimer::singleShot(0, [&] {
                if (frmyggz_jc_add) {
                    entered << frmyggz_jc_add->Lblname->text();
                    frmyggz_jc_add->reject();
                }
            });
            emit grid->DblClick();
            QCoreApplication::processEvents();
        }
        // Only one name is recorded, because the month grid opened no entry.
        QCOMPARE(entered, QStringList{DM->AQRTemp2->FieldByName("xm").toString()});

        // The opener collects the workbooks the export produces, counted below.
        WorkbookOpener opener;
        const TDBGrid* printed = nullptr;
        QString header;
        GridPrinter::setPreviewHook([&](const GridPrinter& p) { printed = p.grid(); header = p.PageHeader; });
        // One Yes answers the export's question. Print asks nothing, as the single expected
        // message shows.
        world.messages.answers << Mb::IdYes;
        w.TBtnExport->click();
        w.TBtnPrint->click();
        QCOMPARE(world.messages.texts(), QStringList{"确实要导出员工工资数据到EXCEL文件吗？"});
        QCOMPARE(opener.files.size(), 1);
        QCOMPARE(printed, w.DBGridEh2);
        QCOMPARE(header, QStringLiteral("员工月工资信息"));

        // Months listed but no staff shown: nothing to export or print.
        DM->AQRTemp2->Close();
        world.messages.clear();
        w.TBtnExport->click();
        w.TBtnPrint->click();
        QCOMPARE(world.messages.texts(),
                 QStringList({"表格内没有要导出的员工工资数据！", "没有要打印的员工工资数据！"}));
        // The refused export adds no workbook.
        QCOMPARE(opener.files.size(), 1);
    }

    // The entry dialog: keys, the amount's checks, the question, and the next
    // entry for the same staff member.
    void enteringABonus()
    {
        TestWorld world;
        // Logging in as 店长 makes that name the czy stored with the entry.
        world.login(QStringLiteral("店长"));
        shop();
        Tfrmyggz_jc_add d;
        d.Lblgh->setText(QStringLiteral("001"));
        d.Lblname->setText(QStringLiteral("张三"));
        d.Lblzw->setText(QStringLiteral("店长"));
        QCOMPARE(d.DTDate->date(), QDate(2026, 1, 20));

        // The key filter drops letters, x and the trailing +, so "-5a0.x5+" becomes "-50.5".
        QTest::keyClicks(d.Edtjcje, QStringLiteral("-5a0.x5+"));
        QCOMPARE(d.Edtjcje->text(), QStringLiteral("-50.5"));

        d.Edtjcje->clear();
        d.Btnok->click();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请输入奖惩金额！"));
        // Leaving an empty amount edit puts 0 in it and reports success.
        QVERIFY(d.EdtjcjeExit());
        QCOMPARE(d.Edtjcje->text(), QStringLiteral("0"));
        // setText bypasses the key filter. "5-0" then fails the currency check at OK.
        d.Edtjcje->setText(QStringLiteral("5-0"));
        world.messages.clear();
        d.Btnok->click();
        QCOMPARE(world.messages.texts(), QStringList{"输入的不是货币型数据！请检查。"});

        d.Edtjcje->setText(QStringLiteral("-50"));
        // The surrounding spaces are trimmed before storing, as the stored record below shows.
        d.Edtshiyou->setText(QStringLiteral(" 迟到 "));
        world.messages.clear();
        // Declining leaves the count at shop's three rows.
        world.messages.answers = {Mb::IdNo};
        d.Btnok->click();
        QCOMPARE(world.messages.texts(), QStringList{"员工〖张三〗奖惩金额【-50】元，是否确认？"});
        QCOMPARE(TestWorld::count("ygz_jc_info"), 3);

        world.messages.clear();
        // With no queued answer, the expected messages show the record being written.
        d.Btnok->click();
        QCOMPARE(world.messages.texts(), QStringList({"员工〖张三〗奖惩金额【-50】元，是否确认？",
                                                      "奖惩金额添加成功！您需要重新生成该奖惩月的工资表！"}));
        // rq is the month of the entry date, czy is the logged-in operator, and the SQLite
        // concatenation prints je as -50.0.
        QCOMPARE(TestWorld::scalar("select jcrq||'|'||gh||'|'||xm||'|'||zw||'|'||je||'|'||jcsy||'|'||rq||'|'||czy "
                                   "from ygz_jc_info order by ID desc limit 1").toString(),
                 QStringLiteral("2026-01-20|001|张三|店长|-50.0|迟到|2026-01|店长"));
        // After success the dialog clears its edits for the next entry and counts additions in
        // Added.
        QVERIFY(d.Edtjcje->text().isEmpty());
        QVERIFY(d.Edtshiyou->text().isEmpty());
        QCOMPARE(d.Added, 1);
        VERIFY_BOOKS();
    }

    // A bonus or penalty is paid with the pay, in whole fen: typed with a
    // fraction of a fen it is taken as whole fen, halves away from zero, on
    // leaving the edit and at OK, so what is asked is what is recorded.
    void bonusInWholeFen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::newRow("half a fen up") << "10.005" << "10.01";
        QTest::newRow("a penalty, half a fen away from zero") << "-0.005" << "-0.01";
        QTest::newRow("under half a fen") << "0.0049" << "0.00";
        QTest::newRow("whole fen as typed") << "-50.5" << "-50.5";
        // Rounded once to the fen, 1.004951 gives 1.00. Rounding first to three places would give
        // 1.005 and then 1.01.
        QTest::newRow("long decimals, rounded once") << "1.004951" << "1.00";
        // Likewise -2.67499999 becomes -2.67, where a two-step rounding through -2.675 would give
        // -2.68.
        QTest::newRow("a penalty of long decimals") << "-2.67499999" << "-2.67";
    }
    void bonusInWholeFen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        TestWorld world;
        world.login(QStringLiteral("店长"));
        shop();
        Tfrmyggz_jc_add d;
        d.Lblgh->setText(QStringLiteral("001"));
        d.Lblname->setText(QStringLiteral("张三"));
        d.Lblzw->setText(QStringLiteral("店长"));
        d.Edtjcje->setText(typed);
        // Leaving the edit rounds. The typed text is then restored to show that OK rounds on its
        // own as well.
        QVERIFY(d.EdtjcjeExit());
        QCOMPARE(d.Edtjcje->text(), taken);
        d.Edtjcje->setText(typed);
        world.messages.answers = {Mb::IdYes};
        d.Btnok->click();
        QCOMPARE(world.messages.texts().value(0), "员工〖张三〗奖惩金额【" + taken + "】元，是否确认？");
        // The stored amount equals the amount asked about in the question.
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select je from ygz_jc_info order by ID desc limit 1")),
                 MoneyValue(taken));
        VERIFY_BOOKS();
    }

    // From the staff list: the entry goes into the pay of its month, which the
    // window shows at once on the same staff row.
    void bonusFromTheStaffList()
    {
        TestWorld world;
        world.login();
        shop();
        Payroll::Generate(kDec);
        Payroll::Generate(kJan);
        Tfrmyggz w;
        w.FormShow();
        // The January month record is selected, and staff row 0 is 001 张三.
        DM->AQRTemp->setRecNo(1);
        DM->AQRTemp2->setRecNo(0);
        QString labels;
        whenModal([&] {
            labels = frmyggz_jc_add->Lblgh->text() + frmyggz_jc_add->Lblname->text() + frmyggz_jc_add->Lblzw->text();
            frmyggz_jc_add->DTDate->setDate(QDate(2026, 1, 28));
            frmyggz_jc_add->Edtjcje->setText(QStringLiteral("100"));
            frmyggz_jc_add->Btnok->click();
            // After OK the dialog stays open for the next entry, so it has to be rejected.
            frmyggz_jc_add->reject();
        });
        w.TBtnAddJc->click();
        QCOMPARE(labels, QStringLiteral("001张三店长"));
        QCOMPARE(DM->AQRTemp->FieldByName("yf").toString(), kJan);
        QCOMPARE(DM->AQRTemp2->FieldByName("gh").toString(), QStringLiteral("001"));
        // The bonus is 200 - 50 + 100 = 250 and the total 3714 + 100 = 3814. The month total
        // becomes 7814.5 + 100 = 7914.5, and the cursors stay on January and 001.
        QCOMPARE(money(DM->AQRTemp2->FieldByName("jcje")), QStringLiteral("250"));
        QCOMPARE(money(DM->AQRTemp2->FieldByName("hjje")), QStringLiteral("3814"));
        QCOMPARE(money(DM->AQRTemp->FieldByName("hjje")), QStringLiteral("7914.5"));

        // No staff shown: nothing to enter for.
        DM->AQRTemp2->Close();
        world.messages.clear();
        w.TBtnAddJc->click();
        QCOMPARE(world.messages.texts(), QStringList{"没有要录入奖惩信息的员工！"});
        VERIFY_BOOKS();
    }

    // The list of one staff member, opened from the staff list's menu, shows
    // and searches only that member's records; a record is deleted after a question.
    void bonusListOfOneStaffMember()
    {
        TestWorld world;
        world.login();
        shop();
        Payroll::Generate(kJan);
        Tfrmyggz w;
        w.FormShow();
        QStringList shown, searched;
        // The outer callback runs in the list dialog. The inner one is queued from there and runs
        // in the search dialog that TBtnSearch opens.
        whenModal([&] {
            shown = amounts(DM->AQRTemp4, "je");
            whenModal([&] {
                auto* s = frmyggz_jc_info_search;
                s->TiaoJianCmb->setCurrentText(QStringLiteral("奖惩日期"));
                QVERIFY(s->DTP1->isVisibleTo(s) && !s->SearchStrEdt->isVisibleTo(s));
                s->Opt2->setChecked(true);   // the date range ignores the match
                s->DTP1->setDate(QDate(2026, 1, 1));
                s->DTP2->setDate(QDate(2026, 2, 28));
                s->findChild<QPushButton*>("SearchBtn")->click();
            });
            frmyggz_jc_info->TBtnSearch->click();
            searched = column(DM->AQRTemp4, "jcrq");
            frmyggz_jc_info->reject();
        });
        // Row 0 of January's staff list is 张三, whose records the list should show.
        w.DBGridEh2->selectRow(0);
        w.SubMenu_JCSearch->trigger();
        QCOMPARE(shown, QStringList({"200", "-50"}));
        // Both January entries fall in the range. Tom's February entry is excluded by the staff
        // filter, not by the dates.
        QCOMPARE(searched, QStringList({"2026-01-05", "2026-01-10"}));
        // Closing the list dialog leaves its query closed.
        QVERIFY(!DM->AQRTemp4->Active());

        // Deleting: the question names the staff member and the amount; the
        // generated pay of the month no longer counts the record.
        Tfrmyggz_jc_info list;
        // Opened directly, with no staff member chosen, the list shows all three records.
        list.FormShow();
        QStringList buttons;
        for (QAction* a : list.ToolBar1->actions())
            if (a->isVisible())
                buttons << list.ToolBar1->widgetForAction(a)->objectName();
        QCOMPARE(buttons, QStringList({"TBtnSearch", "TBtnRefresh", "TBtnDelete", "TBtnExport", "TBtnPrint", "TBtnClose"}));
        QCOMPARE(DM->AQRTemp4->RecordCount(), 3);
        // The bonus footer sums to 200 - 50 - 100 = 50.
        QCOMPARE(list.DBGridEh1->FooterText(4), QStringLiteral("￥50.00"));
        DM->AQRTemp4->setRecNo(1);
        world.messages.clear();
        list.TBtnDelete->click();
        QCOMPARE(world.messages.texts(),
                 QStringList({"确实要删除员工【张三】，奖惩金额〖-50〗元的这条奖惩信息数据吗？",
                              "奖惩信息记录删除成功！您需要重新生成该月的工资表！"}));
        QCOMPARE(amounts(DM->AQRTemp4, "je"), QStringList({"200", "-100"}));
        QCOMPARE(TestWorld::count("ygz_jc_info"), 2);
        // 张三's January bonus was 150. Without regenerating the month, it now reads 200.
        QCOMPARE(money(TestWorld::scalar("select jcje from ygz_info where yf=? and gh='001'", {kJan})),
                 QStringLiteral("200"));
        VERIFY_BOOKS();
    }

    void commissionList()
    {
        TestWorld world;
        world.login();
        shop();
        Tfrmyggz_tc_info list;
        list.FormShow();
        TDBGrid* g = list.DBGridEh1;
        // All five commission rows appear, across both months.
        QCOMPARE(g->RowCount(), 5);
        QCOMPARE(list.Panel1->text(), QStringLiteral("数量>0表示售出；数量<0表示退货。"));
        QVERIFY(!list.TBtnAdd->isVisibleTo(&list));
        QVERIFY(!list.TBtnDelete->isVisibleTo(&list));
        // Finds a footer by field name, so the checks do not depend on column positions.
        auto footer = [g](const char* field) { return g->FooterText(g->columnOfField(QLatin1String(field))); };
        QCOMPARE(footer("rq"), QStringLiteral("提成记录共："));
        QCOMPARE(footer("chck"), QStringLiteral("5"));
        // The return counts against the sale: net quantity, amount, profit and
        // commission. Its row stores the amount positive beside the negative
        // quantity; the list shows it negative, so every footer adds up its column.
        QCOMPARE(footer("sl"), QStringLiteral("6"));
        // Amount: 3600 - 1200 + 1200 + 50.5 + 25 = 3675.5. Profit: 600 - 200 + 200 + 20.5 + 10 =
        // 630.5.
        QCOMPARE(footer("zje"), QStringLiteral("￥3675.50"));
        QCOMPARE(footer("lr"), QStringLiteral("￥630.50"));
        // Fixed commission: 20 - 20 + 20 + 0.5 + 9 = 29.5. Total commission: 116 - 52 + 52 + 0.5 +
        // 9 = 125.5.
        QCOMPARE(footer("gdtcje"), QStringLiteral("￥29.50"));
        QCOMPARE(footer("sjtcje"), QStringLiteral("￥36.00"));
        QCOMPARE(footer("lrtcje"), QStringLiteral("￥60.00"));
        QCOMPARE(footer("ztcje"), QStringLiteral("￥125.50"));
        // ViewRow maps the query row to the displayed row, so the check holds whatever order the
        // grid shows.
        const int returned = column(DM->AQRTemp4, "dh").indexOf(QStringLiteral("TS202601090001"));
        QCOMPARE(g->DisplayText(g->ViewRow(returned), g->columnOfField("zje")), QStringLiteral("-￥1200.00"));
        // The unit price keeps its sign; only the amount is negated for the return.
        QCOMPARE(g->DisplayText(g->ViewRow(returned), g->columnOfField("dj")), QStringLiteral("￥1200.00"));

        // The footers follow a search, and a refresh.
        whenModal([] {
            frmyggz_tc_info_search->TiaoJianCmb->setCurrentText(QStringLiteral("客户名称"));
            frmyggz_tc_info_search->Cmbtj->setEditText(QStringLiteral("刘备"));
            frmyggz_tc_info_search->findChild<QPushButton*>("SearchBtn")->click();
        });
        list.TBtnSearch->click();
        // 刘备 has the sale and the return: quantity 3 - 1 = 2, amount 3600 - 1200 = 2400,
        // commission 116 - 52 = 64.
        QCOMPARE(footer("chck"), QStringLiteral("2"));
        QCOMPARE(footer("sl"), QStringLiteral("2"));
        QCOMPARE(footer("zje"), QStringLiteral("￥2400.00"));
        QCOMPARE(footer("ztcje"), QStringLiteral("￥64.00"));
        list.TBtnRefresh->click();
        // Refresh drops the filter, and the footers return to all five rows.
        QCOMPARE(footer("sl"), QStringLiteral("6"));

        WorkbookOpener opener;
        QString printed;
        GridPrinter::setPreviewHook([&](const GridPrinter& p) { printed = p.PageHeader; });
        world.messages.clear();
        list.TBtnExport->click();
        QCOMPARE(world.messages.texts(), QStringList{"确实要导出员工销售业绩及提成信息数据到EXCEL文件吗？"});
        QCOMPARE(opener.files.size(), 1);
        list.TBtnPrint->click();
        QCOMPARE(printed, QStringLiteral("员工销售业绩及提成信息"));
    }

    void commissionSearch_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("customer, exact") << "客户名称" << true << "刘备"
                                         << QStringList{"XS202601050001", "TS202601090001"};
        QTest::newRow("customer, part of the name") << "客户名称" << false << "张"
                                                    << QStringList{"XS202601120001", "XS202601150001"};
        // An exact match on "张" finds nothing, since no customer is named just 张.
        QTest::newRow("customer, part, exact") << "客户名称" << true << "张" << QStringList{};
        // An exact match ignores case, so 'TOM' matches but 'Tom Lee' does not.
        QTest::newRow("staff, exact, other case") << "经手员工" << true << "tom" << QStringList{"XS202601120001"};
        QTest::newRow("staff, fuzzy") << "经手员工" << false << "tom"
                                      << QStringList{"XS202601120001", "XS202601150001"};
        QTest::newRow("warehouse") << "出货仓库" << true << "分店" << QStringList{"XS202601120001", "XS202601150001"};
        // A typed % is matched as a character, not as a wildcard.
        QTest::newRow("goods, typed % is a character") << "商品名称" << false << "%" << QStringList{};
        // A quote inside the value finds no rows instead of breaking the query.
        QTest::newRow("goods, quote") << "商品名称" << false << "Mate60'" << QStringList{};
        QTest::newRow("model, exact") << "型号规格" << true << "c" << QStringList{"XS202601120001", "XS202601150001"};
        QTest::newRow("colour") << "颜色" << false << "黑" << QStringList{"XS202601050001", "TS202601090001", "XS202512280001"};
        // The range is inclusive at both ends. The exact option has no effect on dates.
        QTest::newRow("dates, exact chosen") << "日期" << true << "2025-12-28..2026-01-05"
                                             << QStringList{"XS202601050001", "XS202512280001"};
    }
    void commissionSearch()
    {
        QFETCH(QString, criterion);
        QFETCH(bool, exact);
        QFETCH(QString, value);
        QFETCH(QStringList, documents);
        TestWorld world;
        world.login();
        shop();
        Tfrmyggz_tc_info list;
        list.FormShow();
        Tfrmyggz_tc_info_search s;
        // The date pickers stay hidden until the date criterion is chosen.
        QVERIFY(!s.DTP1->isVisibleTo(&s));
        s.TiaoJianCmb->setCurrentText(criterion);
        (exact ? s.Opt2 : s.Opt1)->setChecked(true);
        if (criterion == "日期") {
            QVERIFY(s.DTP1->isVisibleTo(&s) && !s.Cmbtj->isVisibleTo(&s));
            s.DTP1->setDate(QDate::fromString(value.section("..", 0, 0), Qt::ISODate));
            s.DTP2->setDate(QDate::fromString(value.section("..", 1, 1), Qt::ISODate));
        } else if (s.Cmbtj->isVisibleTo(&s)) {
            QVERIFY(!s.SearchStrEdt->isVisibleTo(&s));
            s.Cmbtj->setEditText(value);
        } else {
            s.SearchStrEdt->setText(value);
        }
        s.findChild<QPushButton*>("SearchBtn")->click();
        // A successful search accepts the dialog.
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QStringList found = column(DM->AQRTemp4, "dh");
        QCOMPARE(found, documents);
        // Refresh restores all five rows.
        list.TBtnRefresh->click();
        QCOMPARE(DM->AQRTemp4->RecordCount(), 5);
    }

    void commissionSearchValueLists()
    {
        TestWorld world;
        shop();
        Tfrmyggz_tc_info_search s;
        // Passing through the date criterion first checks that its pickers are hidden again
        // afterwards.
        s.TiaoJianCmb->setCurrentText(QStringLiteral("日期"));
        s.TiaoJianCmb->setCurrentText(QStringLiteral("出货仓库"));
        QVERIFY(!s.DTP1->isVisibleTo(&s) && !s.LblTo->isVisibleTo(&s));
        QVERIFY(s.Cmbtj->isVisibleTo(&s));
        QStringList items;
        for (int i = 0; i < s.Cmbtj->count(); ++i)
            items << s.Cmbtj->itemText(i);
        // The warehouse list comes from ckxx, in insertion order.
        QCOMPARE(items, QStringList({"总店", "分店"}));
        s.TiaoJianCmb->setCurrentText(QStringLiteral("经手员工"));
        // The three staff members of ygxx are offered, with none preselected.
        QCOMPARE(s.Cmbtj->count(), 3);
        QCOMPARE(s.Cmbtj->currentText(), QString());
    }

    // Both lists open from the main window under their rights.
    void mainWindowOpensThem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("window");
        QTest::newRow("pay") << "Menu_cw_gzjc" << "cwgl_yggzjc" << "Tfrmyggz";
        QTest::newRow("commission") << "Menu_cw_xsyj" << "cwgl_xsyjtc" << "Tfrmyggz_tc_info";
    }
    void mainWindowOpensThem()
    {
        QFETCH(QString, item);
        QFETCH(QString, right);
        QFETCH(QString, window);
        TestWorld world;
        OperatorAdmin::Add(QStringLiteral("张三"), QStringLiteral("pw"));
        world.login(QStringLiteral("张三"));
        QStringList opened;
        // Records the class of each dialog the main window opens through its modal hook.
        TfrmMain::ModalHook = [&](QDialog* d) { opened << QString::fromLatin1(d->metaObject()->className()); };
        {
            TfrmMain main;
            // The menu item stays enabled without the right; the check happens only when it is
            // triggered.
            QVERIFY(main.MenuItem(item)->isEnabled());
            main.MenuItem(item)->trigger();
            QCOMPARE(world.messages.texts(), QStringList{"对不起，您没有这个权限！"});
            QVERIFY(opened.isEmpty());
            // A right granted in the table takes effect at the next trigger, without logging in
            // again.
            TestWorld::exec(QStringLiteral("update operator set %1=1 where czy='张三'").arg(right));
            main.MenuItem(item)->trigger();
            QCOMPARE(opened, QStringList{window});
        }
        // ModalHook is static. It is reset after the window is gone so that later rows do not
        // record into a destroyed list.
        TfrmMain::ModalHook = nullptr;
        delete frmNavigation;
    }
};

// QTEST_MAIN builds the application and runs every private slot, once per data row where a _data
// slot exists.
QTEST_MAIN(TestPayrollWindows)
#include "tst_payrollwindows.moc"
