// Backup, compaction, restore and the first start of an older shop's books on
// the five-year shop, as the user meets them: the long work runs beside the
// window, so its event loop goes on turning. A timer of 10 ms on the window's
// thread measures the longest the loop did not turn (the freeze the user would
// see), from the click to the end of the work; beside it the work's time and
// how many values its bar took. The older shop is the shop without two of its
// largest indexes, which the start builds again. Apart from the restore, each
// round checks its backup with the restore's check and with the check as it
// ran before (SQLite's integrity_check of the whole file on one connection, at
// the window's priority), the two in turn, the one that runs first
// alternating: on a quiet machine, beside as many busy processes as the
// program may use cores (CpuCores) started in this program's session (as
// programs started from the same desktop are), and beside as many each in a
// session of its own. Each round tells where the restore's check's bar stood
// at a quarter, a half and three quarters of its time. "check" as the third
// argument times the checks alone. Run under taskset, or in a control group
// with a quota of CPU time, to give it fewer cores.
//     ./build/bench/bench_maintenance [rounds] [scale] [check]
// Exits with 1 when a freeze of the program's is longer than 100 ms (the
// restore's check's beside the busy processes included), or when the
// restore's check is not as fast as the check on one connection (the median
// of the rounds' ratios): on a quiet machine at least 1.6 times as fast on
// eight cores or more, as fast on four to seven, within 5 % on fewer, where
// both run the same statement; beside busy processes of either kind within 5 %
// or faster on any number of cores. 2 on an error.
#include "BenchSupport.h"
#include "CpuCores.h"
#include "DataMaintenance.h"
#include "IntegrityCheck.h"
#include "MessageService.h"
#include "Sql.h"
#include "WindowServices.h"
#include "yldata.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr double kLongestFreeze = 100;
constexpr double kCheckFaster = 1.6;      // quiet, on eight cores or more
constexpr int kCoresForFaster = 8;
constexpr double kCheckNoSlower = 0.95;   // the same statement, or beside busy processes: alternating runs' noise

// What runs beside the checks.
enum class Neighbours { None, SameSession, OwnSessions };
constexpr Neighbours kNeighbours[] = {Neighbours::None, Neighbours::SameSession, Neighbours::OwnSessions};

const char* nameOf(Neighbours n)
{
    switch (n) {
    case Neighbours::None:
        return "quiet";
    case Neighbours::SameSession:
        return "beside busy processes of its session";
    case Neighbours::OwnSessions:
        return "beside busy processes of other sessions";
    }
    return "";
}

// The least the restore's check must gain on the check on one connection.
double checkTarget(int cores, Neighbours neighbours)
{
    if (neighbours != Neighbours::None)
        return kCheckNoSlower;
    if (cores >= kCoresForFaster)
        return kCheckFaster;
    // Below four cores the check leaves one to the window and runs the
    // whole file on one connection, as the check before did.
    return cores < 4 ? kCheckNoSlower : 1.0;
}

// Processes that keep as many cores busy as given while the scope lasts, each
// at the priority this program has: as programs started from the same
// desktop session as this one (the scheduler weighs the threads of one
// session against each other, nice values included), or each as a program of
// a session of its own (the scheduler shares the cores among the sessions
// first).
class BusyProcesses {
public:
    BusyProcesses(int n, Neighbours kind)
    {
        if (kind == Neighbours::None)
            return;
        const pid_t self = ::getpid();
        for (int i = 0; i < n; ++i) {
            const pid_t child = ::fork();
            if (child < 0)
                break;
            if (child > 0) {
                children_.push_back(child);
                continue;
            }
            // Killed when this program ends, also where it ended before the
            // child could ask for that.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != self)
                ::_exit(0);
            if (kind == Neighbours::OwnSessions)
                ::setsid();
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
    }
    ~BusyProcesses()
    {
        for (const pid_t child : children_)
            ::kill(child, SIGKILL);
        for (const pid_t child : children_)
            ::waitpid(child, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    std::vector<pid_t> children_;
};

struct Waited {
    double ms = 0;
    double freeze = 0;   // the longest the event loop did not turn
    int barValues = 0;
    QList<std::pair<double, int>> bar;   // when (ms) the bar took each value

    // What the bar showed at that share of the time.
    int barAt(double share) const
    {
        int shown = 0;
        for (const auto& [at, percent] : bar)
            if (at <= share * ms)
                shown = percent;
        return shown;
    }
    // The last value before 100.
    int barBeforeTheEnd() const
    {
        int last = 0;
        for (const auto& value : bar)
            if (value.second < 100)
                last = value.second;
        return last;
    }
};

Waited besideTheLoop(const std::function<void(const WorkThread::Shown&)>& work)
{
    Waited w;
    QElapsedTimer total, sinceTurn;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        w.freeze = std::max(w.freeze, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
    });
    tick.start();
    total.start();
    sinceTurn.start();
    work([&](int percent) {
        ++w.barValues;
        w.bar << std::pair{total.nsecsElapsed() / 1e6, percent};
    });
    w.freeze = std::max(w.freeze, sinceTurn.nsecsElapsed() / 1e6);
    w.ms = total.nsecsElapsed() / 1e6;
    return w;
}

// The check of a restore's copy as it ran on one connection: SQLite's
// integrity_check of the whole file, with 64 MB of pages at hand, beside the
// window.
void checkOnOneConnection(const QString& file, const WorkThread::Shown& shown)
{
    bool sound = false;
    WorkThread::run(
        [&](const WorkThread::Report&) {
            sqlite3* db = nullptr;
            sqlite3_stmt* check = nullptr;
            sound = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                        SQLITE_OK &&
                    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                    sqlite3_step(check) == SQLITE_ROW &&
                    qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
            sqlite3_finalize(check);
            sqlite3_close(db);
        },
        shown);
    if (!sound)
        throw DbError(QStringLiteral("the backup failed the check on one connection"));
}

// The restore's check of a copy, beside the window.
void restoresCheck(const QString& file, const WorkThread::Shown& shown)
{
    QString fault;
    WorkThread::run([&](const WorkThread::Report& report) { fault = IntegrityCheck::FirstFault(file, report); }, shown);
    if (!fault.isEmpty())
        throw DbError(QStringLiteral("the backup failed the restore's check: ") + fault);
}

void print(const char* what, const QList<Waited>& runs, double& worstFreeze)
{
    if (runs.isEmpty())
        return;
    QList<double> ms, freeze;
    int values = 0;
    for (const Waited& w : runs) {
        ms << w.ms;
        freeze << w.freeze;
        values = std::max(values, w.barValues);
        worstFreeze = std::max(worstFreeze, w.freeze);
    }
    std::printf("%-28s %8.0f ms   longest freeze %6.1f ms (worst %6.1f)   bar values %d\n", what, Median(ms),
                Median(freeze), *std::max_element(freeze.begin(), freeze.end()), values);
    std::fflush(stdout);
}

// Where the bar stood at a quarter, half and three quarters of the time, and
// its last value before 100 (medians of the runs).
void printBar(const QList<Waited>& runs)
{
    if (runs.isEmpty())
        return;
    const auto median = [&](const std::function<double(const Waited&)>& of) {
        QList<double> v;
        for (const Waited& w : runs)
            v << of(w);
        return Median(v);
    };
    std::printf("%-28s at 1/4, 1/2, 3/4 of the time %.0f %%, %.0f %%, %.0f %%; last before 100: %.0f %%\n", "   its bar",
                median([](const Waited& w) { return w.barAt(0.25); }),
                median([](const Waited& w) { return w.barAt(0.5); }),
                median([](const Waited& w) { return w.barAt(0.75); }),
                median([](const Waited& w) { return w.barBeforeTheEnd(); }));
}

// The checks of the backups beside one kind of neighbours.
struct Checks {
    QList<Waited> before, now;   // the check on one connection, the restore's
    QList<double> ratios;        // of each round: before over now
};
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    const bool checksOnly = argc > 3 && qstrcmp(argv[3], "check") == 0;
    InstallWindowServices();
    ScriptedMessages messages;
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, QStringLiteral("BENCHPC"));
        const QString books = DataMaintenance::MainDatabaseFile();
        std::printf("books %.0f MB; %d rounds\n\n", QFileInfo(books).size() / 1e6, rounds);
        const QString backups = dir.path() + QStringLiteral("/backups");
        QDir().mkpath(backups);
        const int cores = CpuCores::ToUse().count;
        QList<Waited> backup, compaction, restore, olderStart;
        std::map<Neighbours, Checks> checks;
        for (int r = 0; r < rounds; ++r) {
            QString file;
            backup << besideTheLoop([&](const WorkThread::Shown& shown) { file = DataMaintenance::Backup(backups, shown); });
            // The two checks of the backup beside each kind of neighbours, the
            // one that runs first alternating.
            for (int k = 0; k < int(std::size(kNeighbours)); ++k) {
                const Neighbours neighbours = kNeighbours[k];
                Checks& c = checks[neighbours];
                const bool beforeFirst = (r + k) % 2 == 0;
                const BusyProcesses busy(cores, neighbours);
                for (int side = 0; side < 2; ++side) {
                    if ((side == 0) == beforeFirst)
                        c.before << besideTheLoop([&](const WorkThread::Shown& shown) { checkOnOneConnection(file, shown); });
                    else
                        c.now << besideTheLoop([&](const WorkThread::Shown& shown) { restoresCheck(file, shown); });
                }
                c.ratios << c.before.last().ms / c.now.last().ms;
                std::printf("round %d, %s: check on one connection %.0f ms, the restore's check %.0f ms (%s first): "
                            "%.2f; longest freeze %.1f ms against %.1f ms; its bar at 1/4, 1/2, 3/4 of the time "
                            "%d %%, %d %%, %d %%\n",
                            r + 1, nameOf(neighbours), c.before.last().ms, c.now.last().ms,
                            beforeFirst ? "that" : "this", c.ratios.last(), c.now.last().freeze,
                            c.before.last().freeze, c.now.last().barAt(0.25), c.now.last().barAt(0.5),
                            c.now.last().barAt(0.75));
                std::fflush(stdout);
            }
            if (checksOnly)
                continue;
            compaction << besideTheLoop([&](const WorkThread::Shown& shown) { DataMaintenance::Compact(shown); });
            restore << besideTheLoop([&](const WorkThread::Shown& shown) {
                if (DataMaintenance::Restore(file, nullptr, shown) != DataMaintenance::RestoreResult::Restored)
                    throw DbError(QStringLiteral("the backup was not restored"));
            });
            Sql::exec(QStringLiteral("drop index ix_spzhd_kdrq_djh"));
            Sql::exec(QStringLiteral("drop index ix_ygz_tc_info_goods_totals"));
            delete DM;
            DM = nullptr;
            olderStart << besideTheLoop([](const WorkThread::Shown&) { CreateDataModule(); });
            if (!Sql::exists(QStringLiteral("select 1 from sqlite_master where name = 'ix_spzhd_kdrq_djh'")))
                throw DbError(QStringLiteral("the start did not build the indexes"));
        }
        double worst = 0;
        print("backup", backup, worst);
        if (!checksOnly) {
            print("compaction", compaction, worst);
            print("restore", restore, worst);
            print("start of an older shop", olderStart, worst);
        }
        // The check as it ran before is no figure of the program's now.
        bool met = true;
        for (const Neighbours neighbours : kNeighbours) {
            const Checks& c = checks[neighbours];
            double before = 0, now = 0;
            std::printf("\n%s:\n", nameOf(neighbours));
            print("check on one connection", c.before, before);
            print("the restore's check", c.now, now);
            printBar(c.now);
            worst = std::max(worst, now);
            const double faster = Median(c.ratios);
            const double target = checkTarget(cores, neighbours);
            met = met && faster >= target;
            std::printf("on %d cores the restore's check %.2f times as fast as on one connection (median of the rounds; "
                        "%.2f to %.2f) (target: at least %.2f); longest freeze %.1f ms against %.1f ms\n",
                        cores, faster, *std::min_element(c.ratios.begin(), c.ratios.end()),
                        *std::max_element(c.ratios.begin(), c.ratios.end()), target, now, before);
        }
        std::printf("\nlongest freeze %.1f ms (target: at most %.0f ms)\n", worst, kLongestFreeze);
        for (const MessageRecord& m : messages.shown)
            std::printf("message: %s\n", qPrintable(m.text));
        delete DM;
        DM = nullptr;
        return worst <= kLongestFreeze && met ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
