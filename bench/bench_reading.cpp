// The long lists of the five-year shop as the user meets them: every window
// opened once in a fresh process, through the event loop, against the bare SQL
// of exactly the same rows (read row by row through SQLite's own API, every
// value, as the lists read them; the row counts must agree).
//
// For each window a child process (this program with --child) opens the books
// and shows the main window as the program does after the login, then:
//   first paint   from asking for the window (building it) to its grid painted
//                 with rows, the paint gone through the event loop;
//   reading       until every row is read (the windows read on while idle),
//                 while a Down key is posted to the grid 30 times a second (a key held down); the
//                 longest a key waited is the stall the user feels;
//   sort          a click on a column title (a text column of many values)
//                 until the sorted grid is painted;
//   memory        the resident size before the window, at its largest, and
//                 after it closed and its rows were given back;
//   sort early    the window opened again, a title clicked as soon as its
//                 first rows show, until every row is read and sorted
//                 (the stall again).
// The bare side, in a fresh process of its own too (alternating with the
// program's), writes what the window writes before it lists, then reads the
// first screen of rows of the same statement (stepped no further), and again,
// every row. The first paint's rows compared are that screen; where the window
// read on before its paint, that reading is its own.
// A last child opens every window in turn and reports its resident size after
// each has closed.
//
// The results end in rows of the README's tables.
//
// Targets (exit 1 when one is missed): first paint under 100 ms; no stall over
// 50 ms; the whole reading within 1.5 times the bare reading; a sort of n rows
// within 200 ms * (n log n) / (200,000 log 200,000); a closed window leaves the
// resident size within 1.2 times what it was before.
//     ./build/bench/bench_reading [rounds] [scale] [part of a window's id]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "FiveYearShop.h"
#include "GoodsQuery.h"
#include "MessageService.h"
#include "PartnerStatement.h"
#include "SerialDistribution.h"
#include "Sql.h"
#include "StockStatistics.h"
#include "TDBGrid.h"
#include "PurchaseSalesStockSummary.h"
#include "StaffDocuments.h"
#include "TfrmMain.h"
#include "Tfrmchsearch.h"
#include "Tfrmghsgh_bill_info.h"
#include "Tfrmkctj.h"
#include "Tfrmkhxs_bill_info.h"
#include "Tfrmkhysk.h"
#include "Tfrmspjxczhinfo.h"
#include "Tfrmsprkinfo.h"
#include "Tfrmspthinfo.h"
#include "Tfrmxsck_manage.h"
#include "Tfrmxsspinfo.h"
#include "Tfrmyggz_tc_info.h"
#include "Tfrmygxs_bill_info.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {
// What the staff lists write before they list: every document of the side.
const QString kIntoStaffList =
    QStringLiteral("insert into tempygb (djh, kdrq, jsr, djlx, fkfs, ck, kh, ysje, ys, wsje, lr, czy, bz) ");

struct Case {
    const char* id;
    const char* title;
    std::function<QDialog*()> make;
    std::function<TDBGrid*(QDialog*)> grid;
    std::function<QueryStatement()> statement;   // the rows of the grid, for the bare side
    int sortColumn;                              // a text column of many distinct values
    std::function<void()> bareFirst;             // what the window writes before it lists
};

QList<Case> cases()
{
    auto goods = [](GoodsQuery::Side side) { return [side] { return GoodsQuery(side).Detail(); }; };
    auto plain = [](const char* sql) { return [sql] { return QueryStatement{QString::fromUtf8(sql), {}}; }; };
    auto grid1 = [](auto* w) { return w->DBGridEh1; };
    return {
        {"purchases", "商品采购情况查询", [] { return new Tfrmsprkinfo; },
         [=](QDialog* w) { return grid1(static_cast<TGoodsQueryWindow*>(w)); }, goods(GoodsQuery::Purchases), 0, {}},
        {"supplier", "供货商供货情况及帐务查询", [] { return new Tfrmghsgh_bill_info; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmghsgh_bill_info*>(w)); },
         [] { return PartnerStatement::Detail(PartnerStatement::SupplierDeliveries, QString(), nullptr); }, 0, {}},
        {"sales", "商品销售情况查询", [] { return new Tfrmxsspinfo; },
         [=](QDialog* w) { return grid1(static_cast<TGoodsQueryWindow*>(w)); }, goods(GoodsQuery::Sales), 0, {}},
        {"customer", "客户销售情况及帐务查询", [] { return new Tfrmkhxs_bill_info; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmkhxs_bill_info*>(w)); },
         [] { return PartnerStatement::Detail(PartnerStatement::CustomerPurchases, QString(), nullptr); }, 0, {}},
        {"commission", "员工销售业绩及提成", [] { return new Tfrmyggz_tc_info; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmyggz_tc_info*>(w)); }, plain("select * from ygz_tc_info"), 3,
         {}},
        {"staffsales", "员工经手销售情况查询", [] { return new Tfrmygxs_bill_info; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmygxs_bill_info*>(w)); }, plain("select * from tempygb"), 0,
         [] {
             BareRun("begin");
             BareRun("delete from tempygb");
             BareRun(kIntoStaffList + "select xsid, xsrq, jsr, ?, fkfs, chck, kh, ysje, ys, wsje, "
                                      "coalesce((select sum(lr) from spzhd where spzhd.djh = xsd.xsid), 0), czy, bz "
                                      "from xsd",
                     {"销售出库"});
             BareRun(kIntoStaffList + "select tsid, tsrq, jsr, ?, fkfs, shck, kh, -yfje, -yf, -wfje, "
                                      "coalesce((select sum(lr) from spzhd where spzhd.djh = xsthd.tsid), 0), czy, "
                                      "bz from xsthd",
                     {"销售退货"});
             BareRun("commit");
         }},
        {"staffpurchases", "员工经手采购情况查询", [] { return new Tfrmspthinfo; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmspthinfo*>(w)); }, plain("select * from tempygb"), 0,
         [] {
             BareRun("begin");
             BareRun("delete from tempygb");
             BareRun(kIntoStaffList + "select rkid, rkrq, jsr, ?, fkfs, shck, ghs, yfje, yf, wfje, 0, czy, bz from rkd",
                     {"采购入库"});
             BareRun(kIntoStaffList + "select thid, thrq, jsr, ?, tkfs, thck, ghs, -ytje, -yt, -wtje, 0, czy, bz "
                                      "from thd",
                     {"采购退货"});
             BareRun("commit");
         }},
        {"summary", "商品进销存综合查询", [] { return new Tfrmspjxczhinfo; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmspjxczhinfo*>(w)); },
         [] { return PurchaseSalesStockSummary::Statement(); }, 1, {}},
        {"serials", "手机串号分布", [] { return new Tfrmchsearch; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmchsearch*>(w)); },
         [] {
             QVariantList params;
             const QString sql = SerialDistribution::Statement({}, &params);
             return QueryStatement{sql, params};
         },
         5, {}},
        {"stock", "商品库存统计", [] { return new Tfrmkctj; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmkctj*>(w)); },
         [] {
             QVariantList params;
             const QString sql = StockStatistics::Statement({}, &params);
             return QueryStatement{sql, params};
         },
         0, {}},
        {"salesmanager", "销售出库单管理", [] { return new Tfrmxsck_manage; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmxsck_manage*>(w)); },
         plain("select * from xsd order by xsid desc"), 0, {}},
        {"receivables", "客户应收款", [] { return new Tfrmkhysk; },
         [=](QDialog* w) { return grid1(static_cast<Tfrmkhysk*>(w)); },
         plain("select * from xsd order by xsrq desc, xsid desc"), 0, {}},
    };
}

qint64 statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Watches a grid: when its viewport has painted rows, and how long the keys
// posted to it waited.
class Watch : public QObject {
public:
    explicit Watch(TDBGrid* g) : grid(g)
    {
        g->viewport()->installEventFilter(this);
        g->installEventFilter(this);
    }
    TDBGrid* grid;
    QElapsedTimer* clock = nullptr;
    double paintedAt = -1;       // the first paint with rows
    int paintedRows = 0;         // the rows it had then
    double lastPaint = -1;
    QList<double> posted;        // when each key was posted
    int delivered = 0;
    double longestWait = 0;
    bool inside = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == grid->viewport() && e->type() == QEvent::Paint && !inside) {
            inside = true;
            QCoreApplication::sendEvent(o, e);
            inside = false;
            lastPaint = ms(*clock);
            if (paintedAt < 0 && grid->RowCount() > 0) {
                paintedAt = lastPaint;
                paintedRows = grid->RowCount();
            }
            return true;
        }
        if (o == grid && e->type() == QEvent::KeyPress && delivered < posted.size()) {
            longestWait = std::max(longestWait, ms(*clock) - posted[delivered]);
            ++delivered;
        }
        return false;
    }
};

struct Child {
    double firstPaint = 0, reading = 0, stall = 0, sort = 0, earlyReading = 0, earlyStall = 0;
    qint64 firstRows = 0, rows = 0, keys = 0, before = 0, peak = 0, open = 0, after = 0;
    qint64 anonBefore = 0, anonAfter = 0;   // the heap's part (the rest: files mapped, fonts)
};

// The window, watched from its creation until every row is read; keys are
// posted while it reads; with sortEarly a title is clicked at the first paint.
Child openAndRead(const Case& c, bool sortEarly, std::unique_ptr<QDialog>& w, std::unique_ptr<Watch>& watch)
{
    Child r;
    QElapsedTimer clock;
    clock.start();
    w.reset(c.make());
    w->resize(1280, 800);
    TDBGrid* g = c.grid(w.get());
    watch = std::make_unique<Watch>(g);
    watch->clock = &clock;
    w->show();
    LoopUntil([&] { return watch->paintedAt >= 0; });
    r.firstPaint = watch->paintedAt;
    r.firstRows = watch->paintedRows;
    if (sortEarly)
        ClickTitle(g, c.sortColumn);
    QTimer keys;
    keys.setInterval(33);   // a held key repeats about thirty times a second
    QObject::connect(&keys, &QTimer::timeout, [&] {
        watch->posted << ms(clock);
        QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
    });
    TADOQuery* q = g->DataSet();
    keys.start();
    LoopUntil([&] { return !q->CanFetchMore(); });
    keys.stop();
    // the last rows painted
    const double paints = watch->lastPaint;
    g->viewport()->update();
    LoopUntil([&] { return watch->lastPaint > paints; });
    LoopUntil([&] { return watch->delivered >= watch->posted.size(); });
    r.reading = ms(clock);
    r.stall = watch->longestWait;
    r.keys = watch->posted.size();
    r.rows = q->RecordCount();
    return r;
}

void closeWindow(std::unique_ptr<QDialog>& w, std::unique_ptr<Watch>& watch)
{
    watch.reset();
    w->close();
    w.reset();
    QCoreApplication::processEvents();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// The bare side in a process of its own, opened as the program opens the
// books: what the window writes before it lists, then the first screen of
// rows of its statement, and again, every row.
int bareChild(const QString& folder, const QString& which)
{
    OpenAsProgram(folder);
    for (const Case& c : cases()) {
        if (which != QLatin1String(c.id))
            continue;
        const QueryStatement s = c.statement();
        // (under callgrind, each reading's counts are dumped)
        QElapsedTimer t;
        CALLGRIND_ZERO_STATS;
        t.start();
        if (c.bareFirst)
            c.bareFirst();
        const qint64 firstRows = BareRead(s.sql, s.params, TADOQuery::FirstScreen);
        const double first = ms(t);
        CALLGRIND_DUMP_STATS_AT("bare first");
        t.restart();
        if (c.bareFirst)
            c.bareFirst();
        const qint64 rows = BareRead(s.sql, s.params);
        CALLGRIND_DUMP_STATS_AT("bare reading");
        std::printf("BARE first=%.2f firstRows=%lld all=%.2f rows=%lld\n", first, static_cast<long long>(firstRows),
                    ms(t), static_cast<long long>(rows));
    }
    delete DM;
    return 0;
}

int child(const QString& folder, const QString& which, const QString& only)
{
    if (only == QLatin1String("bare"))
        return bareChild(folder, which);
    std::unique_ptr<TfrmMain> main = StartAsAfterLogin(folder);
    const QList<Case> all = cases();
    if (which == QLatin1String("all")) {
        // every window once, one after the other
        const qint64 before = statusKb("VmRSS:");
        std::printf("ALL before=%lld\n", static_cast<long long>(before));
        for (const Case& c : all) {
            std::unique_ptr<QDialog> w;
            std::unique_ptr<Watch> watch;
            openAndRead(c, false, w, watch);
            const qint64 open = statusKb("VmRSS:");
            closeWindow(w, watch);
            std::printf("ALL %s open=%lld after=%lld\n", c.id, static_cast<long long>(open),
                        static_cast<long long>(statusKb("VmRSS:")));
            std::fflush(stdout);
        }
        main.reset();
        delete DM;
        return 0;
    }
    for (const Case& c : all) {
        if (which != QLatin1String(c.id))
            continue;
        std::unique_ptr<QDialog> w;
        std::unique_ptr<Watch> watch;
        const qint64 before = statusKb("VmRSS:");
        const qint64 anonBefore = statusKb("RssAnon:");
        if (only == QLatin1String("first")) {
            // for a profile of the first paint alone (under callgrind, the
            // counts from building the window to its first paint are dumped)
            QElapsedTimer t;
            CALLGRIND_ZERO_STATS;
            t.start();
            w.reset(c.make());
            w->resize(1280, 800);
            watch = std::make_unique<Watch>(c.grid(w.get()));
            watch->clock = &t;
            w->show();
            LoopUntil([&] { return watch->paintedAt >= 0; });
            CALLGRIND_DUMP_STATS_AT("first paint");
            std::printf("first paint %.1f ms\n", watch->paintedAt);
            std::fflush(stdout);
            std::_Exit(0);
        }
        if (only == QLatin1String("read") || only == QLatin1String("sort")) {
            // for a profile of the reading alone: no keys, no sorts (under
            // callgrind, the counts from building the window to the last row
            // read are dumped); with "sort", a title clicked afterwards
            QElapsedTimer t;
            CALLGRIND_ZERO_STATS;
            t.start();
            w.reset(c.make());
            w->resize(1280, 800);
            w->show();
            TADOQuery* q = c.grid(w.get())->DataSet();
            LoopUntil([&] { return q && !q->CanFetchMore(); });
            CALLGRIND_DUMP_STATS_AT("reading");
            std::printf("read %d rows in %.1f ms\n", q ? q->RecordCount() : 0, ms(t));
            std::fflush(stdout);
            if (only == QLatin1String("read"))
                std::_Exit(0);
            t.restart();
            ClickTitle(c.grid(w.get()), c.sortColumn);
            std::printf("sorted in %.1f ms\n", ms(t));
            std::fflush(stdout);
            std::_Exit(0);
        }
        if (only == QLatin1String("early")) {
            // for a profile of the reading with a title clicked at the first paint
            const Child e = openAndRead(c, true, w, watch);
            std::printf("read %lld rows sorted in %.1f ms, longest wait %.1f ms\n", static_cast<long long>(e.rows),
                        e.reading, e.stall);
            std::fflush(stdout);
            std::_Exit(0);
        }
        Child r = openAndRead(c, false, w, watch);
        r.before = before;
        r.anonBefore = anonBefore;
        r.open = statusKb("VmRSS:");
        // a title click on the whole list, until painted
        {
            QElapsedTimer t;
            t.start();
            watch->clock = &t;
            watch->lastPaint = -1;
            ClickTitle(watch->grid, c.sortColumn);
            LoopUntil([&] { return watch->lastPaint >= 0; });
            r.sort = watch->lastPaint;
        }
        r.peak = statusKb("VmHWM:");
        closeWindow(w, watch);
        r.after = statusKb("VmRSS:");
        r.anonAfter = statusKb("RssAnon:");
        const Child early = openAndRead(c, true, w, watch);
        r.earlyReading = early.reading;
        r.earlyStall = early.stall;
        closeWindow(w, watch);
        std::printf("RESULT %s firstPaint=%.2f firstRows=%lld reading=%.2f stall=%.2f sort=%.2f early=%.2f earlyStall=%.2f rows=%lld "
                    "keys=%lld before=%lld peak=%lld open=%lld after=%lld anonBefore=%lld anonAfter=%lld\n",
                    c.id, r.firstPaint, static_cast<long long>(r.firstRows), r.reading, r.stall, r.sort, r.earlyReading, r.earlyStall,
                    static_cast<long long>(r.rows), static_cast<long long>(r.keys), static_cast<long long>(r.before),
                    static_cast<long long>(r.peak), static_cast<long long>(r.open), static_cast<long long>(r.after),
                    static_cast<long long>(r.anonBefore), static_cast<long long>(r.anonAfter));
        std::fflush(stdout);
    }
    main.reset();
    delete DM;
    return 0;
}

QStringList runChild(const QString& folder, const QString& which, const QString& only = {})
{
    return RunChild(only.isEmpty() ? QStringList{folder, which} : QStringList{folder, which, only});
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallWindowServices();
    ScriptedMessages messages;
    SetComputerNameForTests(FiveYearShop::ComputerName());
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    try {
        if (IsChild(argc, argv) && argc > 3)
            return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
        const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
        const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
        const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        QTemporaryDir dir;
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        delete DM;   // each side opens the books in a process of its own
        DM = nullptr;
        std::printf("five-year shop (scale %g):\n%s\n%d rounds, each side of each window in a fresh process\n\n",
                    scale, qPrintable(f.text()), rounds);
        bool within = true;
        auto verdict = [&](bool ok) {
            within = within && ok;
            return ok ? "" : "  BEYOND TARGET";
        };
        QList<TableRow> firstPaints, readings, waits, sorts, memory;
        for (const Case& c : cases()) {
            if (!only.isEmpty() && !QString::fromLatin1(c.id).contains(only))
                continue;
            QHash<QString, QList<double>> program;
            QList<double> bareFirst, bareAll;
            qint64 firstRows = 0, bareFirstRows = 0, rows = 0, bareRows = 0, before = 0, peak = 0, open = 0,
                   after = 0, anonBefore = 0, anonAfter = 0;
            for (int r = 0; r < rounds; ++r) {
                const auto bareSide = [&] {
                    for (const QString& line : runChild(dir.path(), QLatin1String(c.id), QStringLiteral("bare"))) {
                        if (!line.startsWith(QLatin1String("BARE")))
                            continue;
                        const auto v = LineFields(line);
                        bareFirst << v.value("first").toDouble();
                        bareAll << v.value("all").toDouble();
                        bareFirstRows = v.value("firstRows").toLongLong();
                        bareRows = v.value("rows").toLongLong();
                    }
                };
                if (r % 2)
                    bareSide();
                for (const QString& line : runChild(dir.path(), QLatin1String(c.id))) {
                    if (!line.startsWith(QLatin1String("RESULT")))
                        continue;
                    const auto v = LineFields(line);
                    for (const char* k : {"firstPaint", "reading", "stall", "sort", "early", "earlyStall"})
                        program[QLatin1String(k)] << v.value(QLatin1String(k)).toDouble();
                    firstRows = v.value("firstRows").toLongLong();
                    rows = v.value("rows").toLongLong();
                    before = v.value("before").toLongLong();
                    peak = v.value("peak").toLongLong();
                    open = v.value("open").toLongLong();
                    after = v.value("after").toLongLong();
                    anonBefore = v.value("anonBefore").toLongLong();
                    anonAfter = v.value("anonAfter").toLongLong();
                }
                if (r % 2 == 0)
                    bareSide();
                if (rows != bareRows || firstRows < bareFirstRows ||
                    bareFirstRows != std::min<qint64>(rows, TADOQuery::FirstScreen))
                    throw DbError(QStringLiteral("%1: the window held %2 rows at its first paint and %3 in all, the "
                                                 "bare SQL read %4 and %5")
                                      .arg(QLatin1String(c.id)).arg(firstRows).arg(rows).arg(bareFirstRows)
                                      .arg(bareRows));
            }
            const double fp = Median(program["firstPaint"]), rd = Median(program["reading"]),
                         st = Median(program["stall"]), so = Median(program["sort"]),
                         ea = Median(program["early"]), es = Median(program["earlyStall"]);
            const double ba = Median(bareAll), bf = Median(bareFirst);
            const double n = std::max<double>(double(rows), 2);
            const double sortTarget = 200.0 * (n * std::log(n)) / (200000.0 * std::log(200000.0));
            const QString title = QString::fromUtf8(c.title);
            std::printf("%s (%s), %lld rows:\n", c.title, c.id, static_cast<long long>(rows));
            std::printf("  first paint         %9.1f ms   bare first %lld rows %8.1f ms%s\n", fp,
                        static_cast<long long>(bareFirstRows), bf, verdict(fp < 100));
            firstPaints << TableRow{title, bareFirstRows, fp, bf, QStringLiteral("under 100 ms"), fp < 100};
            std::printf("  every row read      %9.1f ms   bare %8.1f ms   ratio %5.2f%s\n", rd, ba, rd / ba,
                        verdict(rd <= 1.5 * ba));
            readings << TableRow{title, rows, rd, ba, QStringLiteral("within 1.5"), rd <= 1.5 * ba};
            std::printf("  longest stall       %9.1f ms   (a key held down)      %s\n", st, verdict(st <= 50));
            std::printf("  title-click sort    %9.1f ms   target %.0f ms%s\n", so, sortTarget, verdict(so <= sortTarget));
            std::printf("  sorted while read   %9.1f ms   longest stall %.1f ms%s\n", ea, es, verdict(es <= 50));
            waits << TableRow{title + QStringLiteral(", a key held down"), rows, st, -1, QStringLiteral("50 ms"), st <= 50}
                  << TableRow{title + QStringLiteral(", a title clicked at the first paint"), rows, es, -1,
                              QStringLiteral("50 ms"), es <= 50};
            sorts << TableRow{title, rows, so, -1, QStringLiteral("%1 ms").arg(qRound(sortTarget)), so <= sortTarget};
            std::printf("  resident size       before %lld MB, largest %lld MB, open %lld MB, after closing %lld MB "
                        "(%.2f)%s\n",
                        static_cast<long long>(before / 1024), static_cast<long long>(peak / 1024),
                        static_cast<long long>(open / 1024), static_cast<long long>(after / 1024),
                        double(after) / double(before), verdict(after <= 1.2 * before));
            std::printf("    of it the heap    before %lld MB, after closing %lld MB (%.2f)\n\n",
                        static_cast<long long>(anonBefore / 1024), static_cast<long long>(anonAfter / 1024),
                        double(anonAfter) / double(std::max<qint64>(anonBefore, 1)));
            memory << TableRow{title + QStringLiteral(": after closing / before"), -1, after / 1024.0, before / 1024.0,
                               QStringLiteral("within 1.2"), after <= 1.2 * before, QStringLiteral("MB")};
            std::fflush(stdout);
        }
        if (only.isEmpty()) {
            std::printf("every window in one process:\n");
            qint64 before = 0, last = 0;
            for (const QString& line : runChild(dir.path(), QStringLiteral("all"))) {
                const auto v = LineFields(line);
                if (v.contains("before")) {
                    before = v.value("before").toLongLong();
                    std::printf("  before %lld MB\n", static_cast<long long>(before / 1024));
                } else if (line.startsWith(QLatin1String("ALL"))) {
                    last = v.value("after").toLongLong();
                    std::printf("  %-14s open %5lld MB, after closing %5lld MB%s\n",
                                qPrintable(line.section(u' ', 1, 1)), static_cast<long long>(v.value("open").toLongLong() / 1024),
                                static_cast<long long>(last / 1024), verdict(last <= 1.2 * before));
                }
            }
            memory << TableRow{QStringLiteral("every window in one process: after the last / before"), -1, last / 1024.0,
                               before / 1024.0, QStringLiteral("within 1.2"), last <= 1.2 * before,
                               QStringLiteral("MB")};
        }
        std::printf("\ntargets: first paint under 100 ms, no stall over 50 ms, every row within 1.5 times the bare "
                    "reading, a sort within 200 ms per 200,000 rows (n log n), memory back within 1.2 times\n");
        PrintTable(QStringLiteral("bench_reading, first paint (bare: the first rows of the same statement)"), rounds,
                   firstPaints);
        PrintTable(QStringLiteral("bench_reading, every row read while idle"), rounds, readings);
        PrintTable(QStringLiteral("bench_reading, the longest a key waited while the list was read"), rounds, waits);
        PrintTable(QStringLiteral("bench_reading, a title-click sort of the whole list until painted"), rounds, sorts);
        PrintTable(QStringLiteral("bench_reading, resident size (program: after, bare: before)"), rounds, memory);
        return within ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
