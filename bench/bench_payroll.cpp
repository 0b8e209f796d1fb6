// Staff pay on the five-year shop: the commission list and the generation of a
// month's pay, each against the bare SQL of exactly the same rows.
//
// The commission list is the shop's own (one row per sales line: 300,300 at
// scale 1). Given a number of rows, the benchmark seeds that many in place of
// them instead, to see how the list grows: for 50 staff, sales lines spread
// evenly over the five years with one in twenty a return (negative quantity and
// commission), on the shop's goods, customers and warehouses. Either way 10 more
// staff join (50 in all), with bonus and penalty records for every staff member
// and month, and the pay of every month but the last is generated.
//   list:     program: everything the user waits for from opening 员工销售业绩及提成
//             to the painted window: the window built and shown, every row read
//             while idle (a key held down meanwhile), the grid and its footer
//             sums painted. bare: the list's statement,
//             every column of every row read.
//   generate: program: from 确定 in 生成月工资表 (the two questions answered at
//             once) to the payroll window showing the months again, for a month
//             that exists (so both sides replace 51 rows). bare: the count, the
//             deletes, the staff with their bonus and commission sums, the pay
//             rows and the summary row in one transaction, then the two lists'
//             statements read.
// Rows are counted on both sides (list rows; SQLite's total_changes()); the
// medians and ratios are printed; which side runs first alternates. The
// program exits with 1 when a target is missed (list: within 1.5; generation:
// within 2). The list's first paint (under 100 ms) is bench_reading's.
//     ./build/bench/bench_payroll [rounds] [commission rows, 0: the shop's own] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "Money.h"
#include "Payroll.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmyggz.h"
#include "Tfrmyggz_build.h"
#include "Tfrmyggz_tc_info.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <memory>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kStaff = 50;

QSqlDatabase mainDb() { return QSqlDatabase::database(Sql::Main, false); }
qint64 totalChanges() { return Sql::scalar(QStringLiteral("select total_changes()")).toLongLong(); }

QSqlQuery prepare(const QString& sql)
{
    QSqlQuery q(mainDb());
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    return q;
}
void run(QSqlQuery& q, const QVariantList& values = {})
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

// Five years of bonuses and pay, and commission rows in place of the shop's
// when a number of them is given.
void seed(int commissionRows, const FiveYearShopFigures& f)
{
    QSqlDatabase db = mainDb();
    db.transaction();
    if (commissionRows > 0)
        QSqlQuery(db).exec(QStringLiteral("delete from ygz_tc_info"));
    QSqlQuery staff = prepare(QStringLiteral("insert into ygxx (gh, xm, zw, jbgz, btgz) values (?,?,?,?,?)"));
    for (int s = f.staff; s < kStaff; ++s)
        run(staff, {QStringLiteral("%1").arg(s + 1, 3, 10, QLatin1Char('0')), FiveYearShop::Staff(s),
                    QStringLiteral("店员"), 3000.0, 200.0});
    QSqlQuery cost = prepare(QStringLiteral("select jj from kcxx where pp=? and xh=? and ys=?"));
    QList<Money> costs;
    for (int g = 0; g < f.goods; ++g) {
        const GoodsKey k = FiveYearShop::Goods(g);
        run(cost, {k.spmc, k.xhgg, k.ys});
        costs << (cost.next() ? Money::fromVariant(cost.value(0)) : Money::fromInt(100));
    }
    QSqlQuery row = prepare(QStringLiteral(
        "insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const qint64 days = FiveYearShop::FirstDay().daysTo(FiveYearShop::LastDay());
    for (int i = 0; i < commissionRows; ++i) {  // none: the shop's own stay
        const QDate d = FiveYearShop::FirstDay().addDays(qint64(i) * days / commissionRows);
        const int g = int((i * 7919LL) % f.goods);
        const GoodsKey k = FiveYearShop::Goods(g);
        const bool ret = i % 20 == 19;
        const int qty = FiveYearShop::IsPhone(g) ? 1 : 1 + i % 4;
        const Money price = costs[g] + costs[g] / 10 + Money::fromInt(20);
        const Money amount = price * qty;
        const Money profit = amount - costs[g] * qty;
        const Money fixed = Money::fromInt(FiveYearShop::IsPhone(g) ? 20 : 2);
        const Money onPrice = amount / 100;
        const Money onProfit = profit * 5 / 100;
        const int sign = ret ? -1 : 1;
        run(row, {MonthText(d), DateText(d), FiveYearShop::Warehouse(i % f.warehouses), FiveYearShop::Staff(i % kStaff),
                  k.spmc, k.xhgg, k.ys, sign * qty, price.toVariant(), amount.toVariant(),
                  FiveYearShop::Customer((i * 31) % f.customers), (fixed * sign).toVariant(),
                  (onPrice * sign).toVariant(), (onProfit * sign).toVariant(),
                  ((fixed + onPrice + onProfit) * sign).toVariant(), (profit * sign).toVariant(),
                  QStringLiteral("%1%2%3").arg(ret ? "TS" : "XS").arg(d.toString("yyyyMMdd")).arg(i % 10000, 4, 10, QLatin1Char('0'))});
    }
    QSqlQuery bonus = prepare(QStringLiteral(
        "insert into ygz_jc_info (jcrq, gh, xm, zw, je, jcsy, rq, czy) values (?,?,?,?,?,?,?,?)"));
    for (QDate m(2021, 1, 1); m <= FiveYearShop::LastDay(); m = m.addMonths(1))
        for (int s = 0; s < kStaff; ++s)
            for (int k = 0; k < 1 + s % 2; ++k)
                run(bonus, {DateText(m.addDays(3 + 9 * k)), QStringLiteral("%1").arg(s + 1, 3, 10, QLatin1Char('0')),
                            FiveYearShop::Staff(s), QStringLiteral("店员"), k ? -50.0 : 200.0,
                            k ? QStringLiteral("迟到") : QStringLiteral("全勤"), MonthText(m), FiveYearShop::Operator()});
    if (!db.commit())
        throw DbError(db.lastError().text());
    for (QDate m(2021, 1, 1); m < QDate(2026, 1, 1); m = m.addMonths(1))
        Payroll::Generate(MonthText(m));
}

// ---- the commission list -----------------------------------------------------

double listProgram(int& rows)
{
    // the list reads its first rows, paints, and reads on while idle: the clock
    // stops when every row is read and painted
    std::unique_ptr<Tfrmyggz_tc_info> w;
    const ListReading reading = ReadThroughEventLoop([&] {
        w = std::make_unique<Tfrmyggz_tc_info>();
        w->show();
        return w->DBGridEh1;
    });
    rows = w->DBGridEh1->RowCount();
    w->close();
    return reading.ms;
}

double listBare(int& rows)
{
    QElapsedTimer t;
    t.start();
    rows = int(BareRead(QStringLiteral("select * from ygz_tc_info")));
    return t.nsecsElapsed() / 1e6;
}

// ---- generating a month ------------------------------------------------------

double generateProgram(Tfrmyggz& w, ScriptedMessages& messages, const QDate& month, qint64& changes)
{
    Tfrmyggz_build d;
    d.DTDate->setDate(month);
    d.Speyufen->setValue(month.month());
    messages.clear();
    const qint64 before = totalChanges();
    QElapsedTimer t;
    t.start();
    d.BtnOkClick();
    w.FormShow();
    const double ms = t.nsecsElapsed() / 1e6;
    changes = totalChanges() - before;
    if (messages.lastText() != QStringLiteral("操作成功！"))
        throw DbError(QStringLiteral("the month was not generated: ") + messages.texts().join(u" / "));
    return ms;
}

double generateBare(const QString& month, qint64& changes)
{
    QSqlDatabase db = mainDb();
    QSqlQuery exists = prepare(QStringLiteral("select count(*) from ygz where yf=?"));
    QSqlQuery delRows = prepare(QStringLiteral("delete from ygz_info where yf=?"));
    QSqlQuery delMonth = prepare(QStringLiteral("delete from ygz where yf=?"));
    QSqlQuery staff = prepare(QStringLiteral(
        "select g.gh, g.xm, g.zw, g.jbgz, g.btgz,"
        " (select sum(j.je) from ygz_jc_info j where j.gh=g.gh and j.rq=?),"
        " (select sum(c.ztcje) from ygz_tc_info c where c.jsr=g.xm and c.yf=?) from ygxx g order by g.rowid"));
    QSqlQuery insert = prepare(QStringLiteral(
        "insert into ygz_info (yf, gh, xm, zw, jbgz, btgz, tcje, jcje, hjje) values (?,?,?,?,?,?,?,?,?)"));
    QSqlQuery summary = prepare(QStringLiteral("insert into ygz (yf, jbgz, btgz, tcje, jcje, hjje) values (?,?,?,?,?,?)"));
    QSqlQuery months = prepare(QStringLiteral("select * from ygz order by yf"));
    QSqlQuery first = prepare(QStringLiteral("select * from ygz_info where yf=?"));
    auto readAll = [](QSqlQuery& q) {
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                q.value(c);
    };

    const qint64 before = totalChanges();
    QElapsedTimer t;
    t.start();
    run(exists, {month});
    exists.next();
    if (!db.transaction())
        throw DbError(db.lastError().text());
    run(delRows, {month});
    run(delMonth, {month});
    run(staff, {month, month});
    Money sums[5];
    while (staff.next()) {
        const Money v[5] = {Money::fromVariant(staff.value(3)), Money::fromVariant(staff.value(4)),
                            Money::fromVariant(staff.value(6)), Money::fromVariant(staff.value(5)), Money()};
        const Money total = v[0] + v[1] + v[2] + v[3];
        run(insert, {month, staff.value(0), staff.value(1), staff.value(2), v[0].toVariant(), v[1].toVariant(),
                     v[2].toVariant(), v[3].toVariant(), total.toVariant()});
        for (int i = 0; i < 4; ++i)
            sums[i] += v[i];
        sums[4] += total;
    }
    staff.finish();
    run(summary, {month, sums[0].toVariant(), sums[1].toVariant(), sums[2].toVariant(), sums[3].toVariant(),
                  sums[4].toVariant()});
    if (!db.commit())
        throw DbError(db.lastError().text());
    run(months);
    QString firstMonth;
    const int columns = months.record().count();
    while (months.next()) {
        if (firstMonth.isEmpty())
            firstMonth = months.value(0).toString();
        for (int c = 0; c < columns; ++c)
            months.value(c);
    }
    run(first, {firstMonth});
    readAll(first);
    const double ms = t.nsecsElapsed() / 1e6;
    changes = totalChanges() - before;
    return ms;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
void print(const char* what, const QList<double>& v)
{
    std::printf("%-44s median %8.2f ms   min %8.2f   max %8.2f\n", what, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int commissionRows = argc > 2 && atoi(argv[2]) > 0 ? std::max(100, atoi(argv[2])) : 0;
    const double scale = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    QTemporaryDir dir;
    try {
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n", scale, qPrintable(f.text()));
        QElapsedTimer seeding;
        seeding.start();
        seed(commissionRows, f);
        std::printf("seeded in %.1f s: %lld staff, %lld commission rows, %lld bonus records, %lld months of pay\n",
                    seeding.elapsed() / 1000.0, Sql::count("select count(*) from ygxx"),
                    Sql::count("select count(*) from ygz_tc_info"), Sql::count("select count(*) from ygz_jc_info"),
                    Sql::count("select count(*) from ygz"));

        const qint64 listRows = Sql::count("select count(*) from ygz_tc_info");
        QList<double> listP, listB;
        for (int r = 0; r < rounds; ++r) {
            int p = 0, b = 0;
            if (r % 2 == 0) {
                listP << listProgram(p);
                listB << listBare(b);
            } else {
                listB << listBare(b);
                listP << listProgram(p);
            }
            if (p != b || p != listRows)
                throw DbError(QStringLiteral("round %1: the list shows %2 rows, the bare query reads %3").arg(r).arg(p).arg(b));
        }

        const QDate month(2025, 12, 1);
        Payroll::Generate(MonthText(month));
        Tfrmyggz w;
        w.FormShow();
        QList<double> genP, genB;
        qint64 changes = 0;
        for (int r = 0; r < rounds; ++r) {
            qint64 p = 0, b = 0;
            if (r % 2 == 0) {
                genP << generateProgram(w, messages, month, p);
                genB << generateBare(MonthText(month), b);
            } else {
                genB << generateBare(MonthText(month), b);
                genP << generateProgram(w, messages, month, p);
            }
            if (p != b)
                throw DbError(QStringLiteral("round %1: generation changed %2 rows, the bare statements %3").arg(r).arg(p).arg(b));
            changes = p;
        }
        w.FormClose();

        std::printf("%d rounds per side\n", rounds);
        std::printf("commission list, %lld rows on both sides (%s):\n", static_cast<long long>(listRows),
                    commissionRows > 0 ? "seeded" : "the shop's own");
        print("  员工销售业绩及提成 opened and painted:", listP);
        print("  bare select of the same rows:", listB);
        const double listRatio = median(listP) / median(listB);
        std::printf("  ratio %.2f (target: within 1.5)\n", listRatio);
        std::printf("month's pay for %d staff, %lld rows changed on both sides:\n", kStaff, static_cast<long long>(changes));
        print("  生成月工资表 确定 to the lists shown again:", genP);
        print("  bare statements of the same rows:", genB);
        const double genRatio = median(genP) / median(genB);
        std::printf("  ratio %.2f (target: within 2)\n", genRatio);
        delete DM;
        const bool ok = listRatio <= 1.5 && genRatio <= 2.0;
        return ok ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
