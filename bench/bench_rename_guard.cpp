// Renames and delete checks of master data on the five-year shop.
//
// Renames: the modification as its dialog saves it (the duplicate-name check,
// then the master row and its rename cascade in one transaction) against the
// bare SQL of exactly the same rows: the master row, then one update per table
// and column on the rows found beforehand (by rowid). The rename goes forth on
// one side and back on the other, the sides alternating which runs first; both
// must change the same number of rows (SQLite's total_changes()).
//
// Delete checks: the guard the list window asks before deleting, for a master
// that has done business and for one that has not (a new one, added outside the
// clock), which must look at every place and find nothing.
//
// Medians are printed; the target for a delete check and for a rename that
// rewrites few rows (under 10,000) is 50 ms. The program exits with 1 when a
// target is missed.
//     ./build/bench/bench_rename_guard [rounds] [scale]
#include "FiveYearShop.h"
#include "GoodsStore.h"
#include "PartnerStore.h"
#include "RenameCascade.h"
#include "Sql.h"
#include "StaffStore.h"
#include "WarehouseStore.h"
#include "share.h"
#include "yldata.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
using RenameCascade::Master;

qint64 totalChanges() { return Sql::scalar(QStringLiteral("select total_changes()")).toLongLong(); }

// Target for the median of a delete check or of a rename's program side; renameCase compares only
// the program median against it, and the bare median is printed just for the ratio.
constexpr double kTargetMs = 50;
// Renames that change this many rows or more are printed as "(many rows)" and never set missed,
// whatever their time.
constexpr qint64 kFewRows = 10000;
// Set when a measurement misses its target.
bool missed = false;

// Takes the list by value so the caller's order is kept. Odd size takes the middle, even size
// averages the two middles: {3,1,2} gives 2, and {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 =
// 2.5.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Runs f once and returns wall time in milliseconds with the fraction kept: 12,345,678 ns gives
// 12.345678 ms. An exception from f passes straight through, so no time is recorded for that run.
double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// One master and how the program renames it from one name to another.
struct RenameCase {
    QString title;
    // Chooses the cascade targets in bare() and whether rows are matched by the three-column goods
    // key or by one name column.
    Master master;
    QString name, otherName;                      // goods: the names (pp)
    // The save path the dialog uses, duplicate check included; it renames from the first name to
    // the second.
    std::function<void(const QString& from, const QString& to)> program;
    // Table and name column of the master row itself, which bare() updates before the cascade
    // targets.
    QString masterTable, masterColumn;
};

// The bare side: the master row and, per table and column, the rows that hold
// the old name, found before the clock starts.
double bare(const RenameCase& c, const QString& from, const QString& to, const GoodsKey& fromKey,
            const GoodsKey& toKey, qint64& changes)
{
    // The main connection, fetched without opening it; every prepared query below runs on it.
    QSqlDatabase db = QSqlDatabase::database(Sql::Main, false);
    // The temp table is created once per connection and emptied on every call, so rowids found in
    // an earlier round never reach this round's updates.
    Sql::exec(QStringLiteral("create temp table if not exists bench_rows (target integer, r integer)"));
    Sql::exec(QStringLiteral("delete from bench_rows"));
    const QList<QPair<QString, QString>> targets = RenameCascade::Targets(c.master);
    QList<QSqlQuery> updates;
    for (int i = 0; i < targets.size(); ++i) {
        const auto& [table, column] = targets[i];
        // Goods rows are matched on spmc, xhgg and ys of fromKey; every other master is matched on
        // the one target column equal to the old name. Target index i tags each rowid.
        if (c.master == Master::Goods)
            Sql::exec(QStringLiteral("insert into bench_rows select ?, rowid from %1 where spmc = ? and xhgg = ? and ys = ?")
                          .arg(table),
                      {i, fromKey.spmc, fromKey.xhgg, fromKey.ys});
        else
            Sql::exec(QStringLiteral("insert into bench_rows select ?, rowid from %1 where %2 = ?").arg(table, column),
                      {i, from});
        // Each update is prepared and bound here, outside the clock, so the timed part only
        // executes them.
        QSqlQuery q(db);
        const QString set = c.master == Master::Goods ? QStringLiteral("spmc = ?, xhgg = ?, ys = ?")
                                                      : column + QStringLiteral(" = ?");
        // The rowid set is read from bench_rows when the update executes, filtered by the inlined
        // target index i; a prepare failure throws DbError.
        if (!q.prepare(QStringLiteral("update %1 set %2 where rowid in (select r from bench_rows where target = %3)")
                           .arg(table, set).arg(i)))
            throw DbError(q.lastError().text());
        if (c.master == Master::Goods) {
            q.bindValue(0, toKey.spmc);
            q.bindValue(1, toKey.xhgg);
            q.bindValue(2, toKey.ys);
        } else {
            q.bindValue(0, to);
        }
        updates << q;
    }
    // Renames every master row whose name column holds the old name, not one row by key.
    QSqlQuery row(db);
    row.prepare(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(c.masterTable, c.masterColumn));
    row.bindValue(0, to);
    row.bindValue(1, from);
    // The counter is read outside the clock; the difference after commit counts the master row
    // plus every cascade row.
    const qint64 before = totalChanges();
    const double ms = timed([&] {
        // One transaction around all updates, like the program's save; any failed step throws
        // DbError.
        if (!db.transaction())
            throw DbError(db.lastError().text());
        if (!row.exec())
            throw DbError(row.lastError().text());
        for (QSqlQuery& q : updates)
            if (!q.exec())
                throw DbError(q.lastError().text());
        if (!db.commit())
            throw DbError(db.lastError().text());
    });
    changes = totalChanges() - before;
    return ms;
}

// Looks up the goods row by pp in kcxx and returns pp, xh and ys as the key; only the first row
// found is used, and a name with no row throws DbError.
GoodsKey keyOf(const QString& pp)
{
    QSqlQuery q = Sql::exec(QStringLiteral("select pp, xh, ys from kcxx where pp = ?"), {pp});
    if (!q.next())
        throw DbError(QStringLiteral("no goods ") + pp);
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Runs 2 × rounds renames, so each side runs rounds times. Tracing r = 0..3: program forth, bare
// back, bare forth, program back; the pattern then repeats. After every odd r the name is back to
// c.name.
void renameCase(const RenameCase& c, int rounds)
{
    QList<double> program, bareTimes;
    qint64 rows = -1;
    for (int r = 0; r < 2 * rounds; ++r) {
        // forth on one side, back on the other; which side goes first alternates
        const bool programFirst = (r / 2) % 2 == 0;
        const bool programNow = (r % 2 == 0) == programFirst;
        // Even rounds rename name to otherName, odd rounds rename it back.
        const QString from = r % 2 == 0 ? c.name : c.otherName, to = r % 2 == 0 ? c.otherName : c.name;
        GoodsKey fromKey, toKey;
        // The goods key is read each round because the row's name changes; the target key keeps
        // xhgg and ys and changes only spmc.
        if (c.master == Master::Goods) {
            fromKey = keyOf(from);
            toKey = {to, fromKey.xhgg, fromKey.ys};
        }
        qint64 changed = 0;
        if (programNow) {
            const qint64 before = totalChanges();
            program << timed([&] { c.program(from, to); });
            changed = totalChanges() - before;
        } else {
            bareTimes << bare(c, from, to, fromKey, toKey, changed);
        }
        // rows starts at -1 so the first run sets the count; every later run, on either side, must
        // change exactly as many rows as the one before it, or the benchmark stops with DbError.
        if (rows >= 0 && changed != rows)
            throw DbError(QStringLiteral("%1: %2 rows changed on one side, %3 on the other")
                              .arg(c.title).arg(rows).arg(changed));
        rows = changed;
    }
    // All runs changed the same number of rows, so the last count stands for every run.
    const bool few = rows < kFewRows;
    const bool within = median(program) < kTargetMs;
    if (few && !within)
        missed = true;
    std::printf("%-44s %8lld rows  program %9.2f ms  bare %9.2f ms  ratio %5.2f  %s\n", qPrintable(c.title),
                static_cast<long long>(rows), median(program), median(bareTimes), median(program) / median(bareTimes),
                !few ? "(many rows)" : within ? "within 50 ms" : "ABOVE 50 ms");
    std::fflush(stdout);
}

// Runs at least five times even when rounds is smaller; every answer must equal expected. Only the
// median is held to the target, and the maximum is printed for information.
void guardCase(const QString& title, const std::function<bool()>& guard, bool expected, int rounds)
{
    QList<double> t;
    for (int r = 0; r < std::max(rounds, 5); ++r) {
        bool answer = false;
        t << timed([&] { answer = guard(); });
        if (answer != expected)
            throw DbError(title + QStringLiteral(": unexpected answer"));
    }
    std::printf("%-44s %-12s median %7.2f ms  max %7.2f ms  %s\n", qPrintable(title),
                expected ? "(in use)" : "(unused)", median(t), *std::max_element(t.begin(), t.end()),
                median(t) < kTargetMs ? "within 50 ms" : "ABOVE 50 ms");
    if (median(t) >= kTargetMs)
        missed = true;
    std::fflush(stdout);
}

// Table and column are spliced into the SQL text; only the name is bound.
qint64 rowsNamed(const char* table, const char* column, const QString& name)
{
    return Sql::count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(QLatin1String(table), QLatin1String(column)),
                      {name});
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // rounds defaults to 5 and is at least 1, so a non-numeric argument (atoi gives 0) becomes 1.
    // A non-numeric scale converts to 0.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    CurrentOperator = FiveYearShop::Operator();
    // The database lives in this directory, which is removed when dir leaves scope at the end of
    // main.
    QTemporaryDir dir;
    try {
        // Builds the shop at the given scale in the temporary directory, printing and flushing
        // each progress message the callback receives.
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n\n", scale, qPrintable(f.text()));

        const PartnerStore suppliers(PartnerStore::Supplier), customers(PartnerStore::Customer);
        // Duplicate-name check first, then the modify with fixed values for the other fields; a
        // taken name throws, which ends the program with code 2.
        auto warehouse = [](const QString& from, const QString& to) {
            if (WarehouseStore::nameTaken(to, from))
                throw DbError(QStringLiteral("taken"));
            WarehouseStore::modify(from, {to, QStringLiteral("CK"), QStringLiteral("林晓明"), QStringLiteral("0755-1")});
        };
        auto staff = [](const QString& from, const QString& to) {
            // The staff number is looked up by the current name before the check, and the record
            // is filled with fixed values apart from gh and xm.
            const QString gh = Sql::scalar(QStringLiteral("select gh from ygxx where xm = ?"), {from}).toString();
            if (StaffStore::nameTaken(to, from))
                throw DbError(QStringLiteral("taken"));
            StaffRecord s;
            s.gh = gh;
            s.xm = to;
            s.zw = QStringLiteral("店员");
            s.pyjm = s.xb = s.sfzh = s.lxdh = s.zz = QStringLiteral("");
            s.rzrq = QDate(2021, 1, 1);
            StaffStore::modify(gh, from, s);
        };
        // The inner lambda holds the store by reference. suppliers and customers live until the
        // end of the try block, so they outlast every rename.
        auto partner = [](const PartnerStore& store) {
            return [&store](const QString& from, const QString& to) {
                if (store.checkSave(to, from))
                    throw DbError(QStringLiteral("refused"));
                store.modify(from, {to, QStringLiteral("PY"), QStringLiteral("赵经理"), QStringLiteral("0755-2"),
                                    QString(), QStringLiteral("6222"), QStringLiteral("深圳")});
            };
        };
        // The old key comes from the stored record, and only pp is changed before modify.
        auto goods = [](const QString& from, const QString& to) {
            std::optional<GoodsRecord> g = GoodsStore::byName(from);
            if (!g || GoodsStore::nameTaken(to, from))
                throw DbError(QStringLiteral("refused"));
            const GoodsKey old{g->pp, g->xh, g->ys};
            g->pp = to;
            GoodsStore::modify(old, *g);
        };

        const QString smallWh = FiveYearShop::Warehouse(7), bigWh = FiveYearShop::Warehouse(0);
        const QString newcomer = FiveYearShop::Staff(39), clerk = FiveYearShop::Staff(20);
        const QString supplier = FiveYearShop::Supplier(f.suppliers / 2), customer = FiveYearShop::Customer(f.customers / 30);
        // With f.goods = 1000 this is 3000/10/5*5 = 300 in integer arithmetic, a multiple of 5.
        const QString phone = FiveYearShop::Goods(f.goods * 3 / 10 / 5 * 5).spmc;
        // Counts the journal rows in spzhd for each chosen master, taken before any rename runs.
        std::printf("journal rows: %s %lld, %s %lld; staff %s %lld, %s %lld; supplier %lld; goods %lld\n\n",
                    qPrintable(smallWh), static_cast<long long>(rowsNamed("spzhd", "ck", smallWh)), qPrintable(bigWh),
                    static_cast<long long>(rowsNamed("spzhd", "ck", bigWh)), qPrintable(newcomer),
                    static_cast<long long>(rowsNamed("spzhd", "jsr", newcomer)), qPrintable(clerk),
                    static_cast<long long>(rowsNamed("spzhd", "jsr", clerk)),
                    static_cast<long long>(rowsNamed("spzhd", "ghs", supplier)),
                    static_cast<long long>(rowsNamed("spzhd", "spmc", phone)));

        const QList<RenameCase> renames = {
            {"rename the new store's warehouse", Master::Warehouse, smallWh, smallWh + QStringLiteral("（改名）"), warehouse, "ckxx", "ckmc"},
            {"rename a staff member who joined last month", Master::Staff, newcomer, newcomer + QStringLiteral("乙"), staff, "ygxx", "xm"},
            {"rename a clerk of five years", Master::Staff, clerk, clerk + QStringLiteral("乙"), staff, "ygxx", "xm"},
            {"rename a supplier", Master::Supplier, supplier, supplier + QStringLiteral("（新）"), partner(suppliers), "ghsxx", "ghsmc"},
            {"rename a customer", Master::Customer, customer, customer + QStringLiteral("（新）"), partner(customers), "khxx", "khmc"},
            {"rename a phone", Master::Goods, phone, phone + QStringLiteral(" 新版"), goods, "kcxx", "pp"},
            {"rename the main warehouse", Master::Warehouse, bigWh, bigWh + QStringLiteral("（改名）"), warehouse, "ckxx", "ckmc"},
        };
        // The main warehouse runs half the rounds, at least one.
        for (const RenameCase& c : renames)
            renameCase(c, c.name == bigWh ? std::max(1, rounds / 2) : rounds);
        std::printf("\n");

        // Masters that never did business, added outside the clock.
        Sql::exec(QStringLiteral("insert into ckxx (ckmc) values ('新租的二号库房')"));
        Sql::exec(QStringLiteral("insert into ygxx (gh, xm) values ('900', '实习生小王')"));
        Sql::exec(QStringLiteral("insert into ghsxx (ghsmc) values ('刚登记的供货商')"));
        Sql::exec(QStringLiteral("insert into khxx (khmc) values ('刚登记的客户')"));
        Sql::exec(QStringLiteral("insert into kcxx (pp, xh, ys) values ('刚建档的新商品', 'X1', '黑色')"));
        // Masters from the generated shop expect true (in use), and the ones just inserted expect
        // false; customers have only the unused case.
        guardCase(QStringLiteral("warehouse delete check: new store"), [&] { return WarehouseStore::holdsStock(smallWh); }, true, rounds);
        guardCase(QStringLiteral("warehouse delete check: empty store"), [] { return WarehouseStore::holdsStock(QStringLiteral("新租的二号库房")); }, false, rounds);
        guardCase(QStringLiteral("staff delete check: newcomer"), [&] { return StaffStore::hasHandledBusiness(newcomer); }, true, rounds);
        guardCase(QStringLiteral("staff delete check: trainee"), [] { return StaffStore::hasHandledBusiness(QStringLiteral("实习生小王")); }, false, rounds);
        guardCase(QStringLiteral("supplier delete check: supplier"), [&] { return suppliers.hasBusiness(supplier); }, true, rounds);
        guardCase(QStringLiteral("supplier delete check: new supplier"), [&] { return suppliers.hasBusiness(QStringLiteral("刚登记的供货商")); }, false, rounds);
        guardCase(QStringLiteral("customer delete check: new customer"), [&] { return customers.hasBusiness(QStringLiteral("刚登记的客户")); }, false, rounds);
        // keyOf runs inside the timed lambda, so its lookup counts toward this guard's time.
        guardCase(QStringLiteral("goods delete check: phone"), [&] { return GoodsStore::usedInJournal(keyOf(phone)); }, true, rounds);
        guardCase(QStringLiteral("goods delete check: new goods"), [] { return GoodsStore::usedInJournal({QStringLiteral("刚建档的新商品"), QStringLiteral("X1"), QStringLiteral("黑色")}); }, false, rounds);
        delete DM;
        // Exit code 1 means a target was missed, 0 means none was, and 2 comes from the catch
        // below.
        if (missed)
            std::printf("\ntarget missed: a delete check or a rename of fewer than %lld rows took 50 ms or more\n",
                        static_cast<long long>(kFewRows));
        return missed ? 1 : 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
