// The sales rankings on the five-year shop as the user meets them, against the
// bare select of exactly the same rows:
//
//   goods, all time          商品销售排行榜 opened: the top ten of every commission row
//   customers, all time      客户销售排行榜 opened
//   salespersons, all time   营业员销售排行榜 opened
//   goods, a year            查询 of the goods ranking's filter over the last year
//   customers, a year        the same on the customer ranking
//   salespersons, a year     and on the salesperson ranking
//
// Every measurement runs in a process of its own, started for it on the same
// copy of the shop: the database is read for the first time by that process,
// as when the user opens the window after starting the program. The program
// side builds the window and shows it, and the clock stops when the event loop
// has painted the ranked rows; for a year, the window is opened first, the
// dialog filled in, and the clock runs from 查询 to the painted rows. The bare
// side runs the ranking's statement through SQLite's own API and reads every
// value of every row as the lists read them (for a year, after the all-time
// statement, as the window opened first). Row counts must agree. Which side
// runs first alternates; medians, also as rows of the README's tables.
//
// Target: every ranking painted within 300 ms (exit 1 otherwise).
//     ./build/bench/bench_rankings [rounds] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "MessageService.h"
#include "SalesRanking.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TRankingSearchDialog.h"
#include "TextUtil.h"
#include "TfrmMain.h"
#include "Tfrmkhxs_index.h"
#include "Tfrmkhxs_index_search.h"
#include "Tfrmspxs_index.h"
#include "Tfrmspxs_index_search.h"
#include "Tfrmygxs_index.h"
#include "Tfrmygxs_index_search.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {
constexpr double kTargetMs = 300;
const QDate kYearFrom = FiveYearShop::LastDay().addYears(-1).addDays(1);
const QDate kYearTo = FiveYearShop::LastDay();

struct Case {
    const char* name;
    SalesRanking::Kind kind;
    bool year;
};
const Case kCases[] = {
    {"goods, all time", SalesRanking::Goods, false},
    {"customers, all time", SalesRanking::Customers, false},
    {"salespersons, all time", SalesRanking::Salespersons, false},
    {"goods, a year", SalesRanking::Goods, true},
    {"customers, a year", SalesRanking::Customers, true},
    {"salespersons, a year", SalesRanking::Salespersons, true},
};

int readAll(const QueryStatement& s) { return int(BareRead(s.sql, s.params)); }

// Waits in the event loop until the grid has painted rows; the time since t
// started, then.
class PaintWatch : public QObject {
public:
    PaintWatch(TDBGrid* g, QElapsedTimer& t) : grid_(g), t_(t) { g->viewport()->installEventFilter(this); }
    double wait()
    {
        loop_.exec();
        grid_->viewport()->removeEventFilter(this);
        return ms_;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && grid_->RowCount() > 0 && ms_ < 0)
            // The clock stops once this paint is done and the loop is idle again.
            QTimer::singleShot(0, this, [this] {
                ms_ = t_.nsecsElapsed() / 1e6;
                loop_.quit();
            });
        return QObject::eventFilter(o, e);
    }

private:
    TDBGrid* grid_;
    QElapsedTimer& t_;
    QEventLoop loop_;
    double ms_ = -1;
};

QDialog* window(SalesRanking::Kind k)
{
    switch (k) {
    case SalesRanking::Goods: return new Tfrmspxs_index;
    case SalesRanking::Customers: return new Tfrmkhxs_index;
    case SalesRanking::Salespersons: return new Tfrmygxs_index;
    }
    return nullptr;
}

TRankingSearchDialog* filter(SalesRanking::Kind k, QDialog* w)
{
    switch (k) {
    case SalesRanking::Goods: return new Tfrmspxs_index_search(static_cast<Tfrmspxs_index*>(w));
    case SalesRanking::Customers: return new Tfrmkhxs_index_search(static_cast<Tfrmkhxs_index*>(w));
    case SalesRanking::Salespersons: return new Tfrmygxs_index_search(static_cast<Tfrmygxs_index*>(w));
    }
    return nullptr;
}

TDBGrid* gridOf(QDialog* w) { return w->findChild<TDBGrid*>(QStringLiteral("DBGridEh1")); }

// One measurement in this process, on the shop in YLMOBILE_HOME: prints
// "<milliseconds> <rows>".
int child(const Case& c, bool program)
{
    InstallWindowServices();
    ScriptedMessages messages;
    // Both sides run in a program that has shown its main window (the fonts and
    // the style at work, none of the commission rows read).
    std::unique_ptr<TfrmMain> main = StartAsAfterLogin(qEnvironmentVariable("YLMOBILE_HOME"), QStringLiteral("BENCHPC"));
    const SalesRanking ranking(c.kind);
    double ms = 0;
    int rows = 0;
    QElapsedTimer t;
    if (!program) {
        if (c.year)
            readAll(ranking.Top(10));
        const QueryStatement s = c.year ? ranking.TopOfPeriod(kYearFrom, kYearTo, QString(), QString()) : ranking.Top(10);
        t.start();
        rows = readAll(s);
        ms = t.nsecsElapsed() / 1e6;
    } else {
        std::unique_ptr<QDialog> w;
        if (c.year) {
            w.reset(window(c.kind));
            QElapsedTimer opening;
            opening.start();
            PaintWatch opened(gridOf(w.get()), opening);
            w->show();
            opened.wait();
            std::unique_ptr<TRankingSearchDialog> d(filter(c.kind, w.get()));
            d->DTP1->setDate(kYearFrom);
            d->DTP2->setDate(kYearTo);
            PaintWatch painted(gridOf(w.get()), t);
            t.start();
            d->BtnSaveClick();
            ms = painted.wait();
        } else {
            t.start();
            w.reset(window(c.kind));
            PaintWatch painted(gridOf(w.get()), t);
            w->show();
            ms = painted.wait();
        }
        rows = gridOf(w.get())->RowCount();
        w->close();
    }
    for (const MessageRecord& m : messages.shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    main.reset();
    delete DM;
    DM = nullptr;
    std::printf("%.3f %d\n", ms, rows);
    return 0;
}

// Runs one measurement in a process of its own; its milliseconds and rows.
std::pair<double, int> measureInChild(const QString& folder, int caseIndex, bool program)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("YLMOBILE_HOME"), folder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), QString::number(caseIndex), program ? QStringLiteral("program") : QStringLiteral("bare")});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw DbError(QStringLiteral("a measurement failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    const QStringList out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().split(u' ');
    if (out.size() != 2)
        throw DbError(QStringLiteral("a measurement gave no figures"));
    return {out[0].toDouble(), out[1].toInt()};
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        if (argc > 3 && QByteArray(argv[1]) == "--child")
            return child(kCases[atoi(argv[2])], QByteArray(argv[3]) == "program");

        const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
        const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
        QTemporaryDir dir;
        OpenBenchShop(dir.path(), scale, QStringLiteral("BENCHPC"));
        const qint64 rows = Sql::count(QStringLiteral("select count(*) from ygz_tc_info"));
        delete DM;
        DM = nullptr;
        std::printf("%lld commission rows; %d rounds per side, each in a process of its own; the year: %s to %s\n\n",
                    static_cast<long long>(rows), rounds, qPrintable(DateText(kYearFrom)), qPrintable(DateText(kYearTo)));
        bool fine = true;
        QList<TableRow> table;
        for (int c = 0; c < int(std::size(kCases)); ++c) {
            QList<double> program, bare;
            int shown = 0;
            for (int r = 0; r < rounds; ++r) {
                std::pair<double, int> p, b;
                if (r % 2 == 0) {
                    p = measureInChild(dir.path(), c, true);
                    b = measureInChild(dir.path(), c, false);
                } else {
                    b = measureInChild(dir.path(), c, false);
                    p = measureInChild(dir.path(), c, true);
                }
                if (p.second != b.second || p.second == 0)
                    throw DbError(QStringLiteral("the window ranked %1 rows, the bare side %2").arg(p.second).arg(b.second));
                shown = p.second;
                program << p.first;
                bare << b.first;
            }
            const double pm = Median(program), bm = Median(bare);
            const bool ok = pm < kTargetMs;
            fine = fine && ok;
            std::printf("%-24s %3d rows   program %8.1f ms (%.1f–%.1f)   bare %8.1f ms   ratio %5.2f%s\n", kCases[c].name,
                        shown, pm, *std::min_element(program.begin(), program.end()),
                        *std::max_element(program.begin(), program.end()), bm, pm / bm,
                        ok ? "" : "   (above the target: 300 ms)");
            std::fflush(stdout);
            table << TableRow{QString::fromUtf8(kCases[c].name), shown, pm, bm, QStringLiteral("under 300 ms"), ok};
        }
        PrintTable(QStringLiteral("bench_rankings"), rounds, table);
        return fine ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
