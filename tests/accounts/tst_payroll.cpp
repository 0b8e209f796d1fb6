// Monthly pay: generation from base pay, allowance, bonuses, penalties and the
// commission of sales and returns; regeneration, deletion, and bonuses entered
// before and after a month is generated.
#include "Money.h"
#include "Payroll.h"
#include "Sql.h"
#include "StaffRewards.h"
#include "TestSupport.h"
#include "TextUtil.h"
#include "share.h"
#include <QSqlQuery>
#include <QtTest>

namespace {
const QString kJan = QStringLiteral("2026-01");
const QString kFeb = QStringLiteral("2026-02");

// Three staff members. 张三 sold 3 phones in January and took one back the same
// month (the return's commission row has a negative quantity and commission),
// and sold once in December; Tom's rows carry his name in other letter case;
// 王五 sold nothing. 张三 has a bonus and a penalty in January, 李四 a penalty
// in February.
void shop()
{
    TestWorld::exec("insert into ygxx (gh, xm, zw, jbgz, btgz) values "
                    "('001','张三','店长',3000,500), ('002','Tom','营业员',2000,300), ('003','王五','营业员',1800,0)");
    const char* rows =
        "insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh) values "
        "('2026-01','2026-01-05','总店','张三','华为Mate60','ALN','黑色',3,1200,3600,'刘备',20,36,60,116,600,'XS202601050001'),"
        "('2026-01','2026-01-09','总店','张三','华为Mate60','ALN','黑色',-1,1200,1200,'刘备',-20,-12,-20,-52,-200,'TS202601090001'),"
        "('2025-12','2025-12-28','总店','张三','华为Mate60','ALN','黑色',1,1200,1200,'关羽',20,12,20,52,200,'XS202512280001'),"
        "('2026-01','2026-01-12','分店','TOM','数据线','C','白色',2,25.25,50.5,'张飞',0.5,0,0,0.5,20.5,'XS202601120001'),"
        "('2026-01','2026-01-15','分店','Tom Lee','数据线','C','白色',1,25,25,'张飞',9,0,0,9,10,'XS202601150001')";
    TestWorld::exec(QString::fromUtf8(rows));
    TestWorld::exec("insert into ygz_jc_info (jcrq, gh, xm, zw, je, jcsy, rq, czy) values "
                    "('2026-01-05','001','张三','店长',200,'全勤','2026-01','系统管理员'),"
                    "('2026-01-10','001','张三','店长',-50,'迟到','2026-01','系统管理员'),"
                    "('2026-02-01','002','Tom','营业员',-100,'迟到','2026-02','系统管理员')");
}

Money money(const QVariant& v) { return Money::fromVariant(v); }

// The pay row of a staff member: jbgz, btgz, tcje, jcje, hjje as plain texts.
QStringList payRow(const QString& month, const QString& gh)
{
    QStringList out;
    for (const char* c : {"jbgz", "btgz", "tcje", "jcje", "hjje"})
        out << money(TestWorld::scalar(QStringLiteral("select %1 from ygz_info where yf=? and gh=?").arg(QLatin1String(c)),
                                       {month, gh})).text();
    return out;
}

QStringList monthRow(const QString& month)
{
    QStringList out;
    for (const char* c : {"jbgz", "btgz", "tcje", "jcje", "hjje"})
        out << money(TestWorld::scalar(QStringLiteral("select %1 from ygz where yf=?").arg(QLatin1String(c)), {month})).text();
    return out;
}

// Each month's summary row holds the sums of its pay rows, and every pay row adds up.
void verifyMonthsAddUp()
{
    QSqlQuery months = Sql::exec(QStringLiteral("select yf from ygz"));
    while (months.next()) {
        const QString m = months.value(0).toString();
        QStringList sums;
        for (const char* c : {"jbgz", "btgz", "tcje", "jcje", "hjje"})
            sums << money(TestWorld::scalar(QStringLiteral("select sum(%1) from ygz_info where yf=?").arg(QLatin1String(c)), {m})).text();
        QCOMPARE(monthRow(m), sums);
    }
    QCOMPARE(TestWorld::count("ygz_info", "abs(jbgz+btgz+tcje+jcje-hjje) > 0.00005"), 0);
}

StaffReward reward(const QDate& date, const QString& gh, const QString& xm, const char* amount)
{
    StaffReward r;
    r.operatorName = CurrentOperator;
    r.date = date;
    r.gh = gh;
    r.xm = xm;
    r.zw = QStringLiteral("店长");
    r.amount = MoneyValue(QLatin1String(amount));
    r.reason = QStringLiteral("  奖励  ");
    return r;
}
}

class TestPayroll : public QObject {
    Q_OBJECT
private slots:
    void monthKey_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("key");
        QTest::newRow("March") << 2008 << 3 << "2008-03";
        QTest::newRow("November") << 2008 << 11 << "2008-11";
        QTest::newRow("December") << 2008 << 12 << "2008-12";
    }
    void monthKey()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, key);
        QCOMPARE(Payroll::MonthKey(year, month), key);
    }

    void generatesAMonth()
    {
        TestWorld world;
        shop();
        const Payroll::Totals t = Payroll::Generate(kJan);

        // 张三: bonus 200 less penalty 50; commission 116 of the sale less 52 of
        // the return (December's sale belongs to December).
        QCOMPARE(payRow(kJan, "001"), QStringList({"3000", "500", "64", "150", "3714"}));
        // Tom: his commission whatever the letter case of the name; Tom Lee's
        // row and February's penalty are not his January's.
        QCOMPARE(payRow(kJan, "002"), QStringList({"2000", "300", "0.5", "0", "2300.5"}));
        // 王五: nothing but pay.
        QCOMPARE(payRow(kJan, "003"), QStringList({"1800", "0", "0", "0", "1800"}));
        QCOMPARE(monthRow(kJan), QStringList({"6800", "800", "64.5", "150", "7814.5"}));
        QCOMPARE(t.staff, 3);
        QCOMPARE(t.hjje.text(), QStringLiteral("7814.5"));
        // One row per staff member in the staff table's order, with name and post.
        QSqlQuery q = Sql::exec(QStringLiteral("select gh, xm, zw from ygz_info where yf=? order by ID"), {kJan});
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
        QCOMPARE(rows, QStringList({"001张三店长", "002Tom营业员", "003王五营业员"}));
        VERIFY_BOOKS();
    }

    void penaltiesBeyondThePayGiveANegativeTotal()
    {
        TestWorld world;
        TestWorld::exec("insert into ygxx (gh, xm, jbgz, btgz) values ('001','张三',1000,0)");
        TestWorld::exec("insert into ygz_jc_info (gh, je, rq) values ('001',-1500.25,'2026-01')");
        Payroll::Generate(kJan);
        QCOMPARE(payRow(kJan, "001").last(), QStringLiteral("-500.25"));
        VERIFY_BOOKS();
    }

    void withoutStaffAMonthOfZeros()
    {
        TestWorld world;
        QCOMPARE(Payroll::Generate(kJan).staff, 0);
        QCOMPARE(monthRow(kJan), QStringList({"0", "0", "0", "0", "0"}));
        QCOMPARE(TestWorld::count("ygz_info"), 0);
        VERIFY_BOOKS();
    }

    void regenerationReplacesTheMonthOnly()
    {
        TestWorld world;
        shop();
        Payroll::Generate(kJan);
        Payroll::Generate(kFeb);
        QVERIFY(Payroll::MonthExists(kJan));

        // A raise, a new clerk, a departure and a late bonus.
        TestWorld::exec("update ygxx set jbgz=3200 where gh='001'");
        TestWorld::exec("insert into ygxx (gh, xm, zw, jbgz) values ('004','赵六','营业员',1500)");
        TestWorld::exec("delete from ygxx where gh='003'");
        TestWorld::exec("insert into ygz_jc_info (gh, je, rq) values ('002', 88, '2026-01')");
        const QStringList febBefore = monthRow(kFeb);
        Payroll::Generate(kJan);

        QCOMPARE(TestWorld::count("ygz_info", "yf=?", {kJan}), 3);
        QCOMPARE(TestWorld::count("ygz", "yf=?", {kJan}), 1);
        QCOMPARE(payRow(kJan, "001"), QStringList({"3200", "500", "64", "150", "3914"}));
        QCOMPARE(payRow(kJan, "002"), QStringList({"2000", "300", "0.5", "88", "2388.5"}));
        QCOMPARE(payRow(kJan, "004"), QStringList({"1500", "0", "0", "0", "1500"}));
        QCOMPARE(TestWorld::count("ygz_info", "yf=? and gh='003'", {kJan}), 0);
        // February keeps its snapshot, with the staff member who left.
        QCOMPARE(monthRow(kFeb), febBefore);
        QCOMPARE(TestWorld::count("ygz_info", "yf=? and gh='003'", {kFeb}), 1);
        verifyMonthsAddUp();
        VERIFY_BOOKS();
    }

    void aFailedGenerationLeavesTheMonthAsItWas()
    {
        TestWorld world;
        shop();
        Payroll::Generate(kJan);
        const QStringList before = monthRow(kJan);
        TestWorld::exec("update ygxx set jbgz=9999");
        TestWorld::exec("create trigger refuse before insert on ygz begin select raise(abort, '磁盘已满'); end");
        QVERIFY_THROWS_EXCEPTION(DbError, Payroll::Generate(kJan));
        QCOMPARE(monthRow(kJan), before);
        QCOMPARE(TestWorld::count("ygz_info", "yf=?", {kJan}), 3);
        QCOMPARE(payRow(kJan, "001").first(), QStringLiteral("3000"));
        VERIFY_BOOKS();
    }

    void deletingAMonthKeepsRecordsAndOtherMonths()
    {
        TestWorld world;
        shop();
        Payroll::Generate(kJan);
        Payroll::Generate(kFeb);
        Payroll::DeleteMonth(kJan);
        QVERIFY(!Payroll::MonthExists(kJan));
        QCOMPARE(TestWorld::count("ygz_info", "yf=?", {kJan}), 0);
        QCOMPARE(TestWorld::count("ygz_info", "yf=?", {kFeb}), 3);
        QCOMPARE(TestWorld::count("ygz_jc_info"), 3);
        QCOMPARE(TestWorld::count("ygz_tc_info"), 5);
        VERIFY_BOOKS();
    }

    // A bonus or penalty goes into the pay of its own month when that month has
    // pay, so the month still adds up and equals what generating it again writes;
    // other months stay as they are.
    void rewardAfterGeneration_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("jan");     // 张三's January row after the entry
        QTest::addColumn<QStringList>("feb");     // and his February row
        const QStringList jan{"3000", "500", "64", "150", "3714"};
        const QStringList feb{"3000", "500", "0", "0", "3500"};
        QTest::newRow("bonus in January") << QDate(2026, 1, 25) << "100"
                                          << QStringList({"3000", "500", "64", "250", "3814"}) << feb;
        QTest::newRow("penalty in February") << QDate(2026, 2, 3) << "-50.5" << jan
                                             << QStringList({"3000", "500", "0", "-50.5", "3449.5"});
        QTest::newRow("month without pay") << QDate(2026, 3, 1) << "100" << jan << feb;
    }
    void rewardAfterGeneration()
    {
        QFETCH(QDate, date);
        QFETCH(QString, amount);
        QFETCH(QStringList, jan);
        QFETCH(QStringList, feb);
        TestWorld world;
        world.login();
        shop();
        Payroll::Generate(kJan);
        Payroll::Generate(kFeb);
        const qint64 id = StaffRewards::Add(reward(date, "001", "张三", amount.toLatin1().constData()));

        QCOMPARE(payRow(kJan, "001"), jan);
        QCOMPARE(payRow(kFeb, "001"), feb);
        QCOMPARE(TestWorld::count("ygz_info", "yf='2026-03'"), 0);
        verifyMonthsAddUp();
        // The record as entered: date, month, trimmed reason, operator.
        QCOMPARE(TestWorld::scalar("select jcrq || '|' || rq || '|' || jcsy || '|' || czy from ygz_jc_info where ID=?", {id})
                     .toString(),
                 DateText(date) + "|" + MonthText(date) + "|奖励|系统管理员");
        QCOMPARE(money(TestWorld::scalar("select je from ygz_jc_info where ID=?", {id})).text(), amount);
        // Generating the months again changes nothing.
        for (const QString& m : {kJan, kFeb}) {
            const QStringList before = monthRow(m);
            Payroll::Generate(m);
            QCOMPARE(monthRow(m), before);
        }
        QCOMPARE(payRow(kJan, "001"), jan);
        QCOMPARE(payRow(kFeb, "001"), feb);
        VERIFY_BOOKS();
    }

    void rewardBeforeGenerationIsCountedByGeneration()
    {
        TestWorld world;
        world.login();
        shop();
        StaffRewards::Add(reward(QDate(2026, 1, 31), "002", "Tom", "-20"));
        QCOMPARE(TestWorld::count("ygz"), 0);
        Payroll::Generate(kJan);
        QCOMPARE(payRow(kJan, "002"), QStringList({"2000", "300", "0.5", "-20", "2280.5"}));
        VERIFY_BOOKS();
    }

    void aFailedEntryWritesNothing()
    {
        TestWorld world;
        world.login();
        shop();
        Payroll::Generate(kJan);
        const QStringList before = monthRow(kJan);
        TestWorld::exec("create trigger refuse before update on ygz begin select raise(abort, '磁盘已满'); end");
        QVERIFY_THROWS_EXCEPTION(DbError, StaffRewards::Add(reward(QDate(2026, 1, 20), "001", "张三", "100")));
        QCOMPARE(TestWorld::count("ygz_jc_info"), 3);
        QCOMPARE(payRow(kJan, "001").at(3), QStringLiteral("150"));
        QCOMPARE(monthRow(kJan), before);
        VERIFY_BOOKS();
    }

    // A deleted record leaves its month's pay as generating the month again
    // would write it: out of the staff member's row and the month's totals at
    // once, whether it was entered before or after the month was generated.
    void removingARecord_data()
    {
        QTest::addColumn<QString>("which");       // the record removed: the one entered, or one of the shop's
        QTest::addColumn<bool>("generateFirst");  // January generated before the record is entered
        QTest::addColumn<QStringList>("jan");     // 张三's January row after the removal
        const QStringList jan{"3000", "500", "64", "150", "3714"};
        QTest::newRow("bonus entered after generation") << "new" << true << jan;
        QTest::newRow("bonus counted by generation") << "new" << false << jan;
        QTest::newRow("penalty of the month") << "-50" << true
                                              << QStringList({"3000", "500", "64", "300", "3864"});
        QTest::newRow("month without pay") << "feb" << true
                                           << QStringList({"3000", "500", "64", "250", "3814"});
    }
    void removingARecord()
    {
        QFETCH(QString, which);
        QFETCH(bool, generateFirst);
        QFETCH(QStringList, jan);
        TestWorld world;
        world.login();
        shop();
        if (generateFirst)
            Payroll::Generate(kJan);
        const qint64 added = StaffRewards::Add(reward(QDate(2026, 1, 20), "001", "张三", "100"));
        if (!generateFirst)
            Payroll::Generate(kJan);
        QCOMPARE(payRow(kJan, "001").at(3), QStringLiteral("250"));
        const qint64 id = which == "new" ? added
            : which == "-50" ? TestWorld::scalar("select ID from ygz_jc_info where je=-50").toLongLong()
                             : TestWorld::scalar("select ID from ygz_jc_info where rq='2026-02'").toLongLong();
        const QStringList others = payRow(kJan, "002");

        StaffRewards::Remove(id);
        QCOMPARE(TestWorld::count("ygz_jc_info", "ID=?", {id}), 0);
        QCOMPARE(payRow(kJan, "001"), jan);
        QCOMPARE(payRow(kJan, "002"), others);
        QCOMPARE(TestWorld::count("ygz", "yf=?", {kFeb}), 0);
        verifyMonthsAddUp();
        const QStringList before = monthRow(kJan);
        Payroll::Generate(kJan);
        QCOMPARE(monthRow(kJan), before);
        VERIFY_BOOKS();
    }

    void aFailedRemovalChangesNothing()
    {
        TestWorld world;
        world.login();
        shop();
        Payroll::Generate(kJan);
        const qint64 id = StaffRewards::Add(reward(QDate(2026, 1, 20), "001", "张三", "100"));
        const QStringList before = monthRow(kJan);
        TestWorld::exec("create trigger refuse before update on ygz begin select raise(abort, '磁盘已满'); end");
        QVERIFY_THROWS_EXCEPTION(DbError, StaffRewards::Remove(id));
        QCOMPARE(TestWorld::count("ygz_jc_info", "ID=?", {id}), 1);
        QCOMPARE(payRow(kJan, "001").at(3), QStringLiteral("250"));
        QCOMPARE(monthRow(kJan), before);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestPayroll)
#include "tst_payroll.moc"
