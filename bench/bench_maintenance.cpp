// Backup, compaction, restore and the first start of an older shop's books on
// the five-year shop, as the user meets them: the long work runs beside the
// window, so its event loop goes on turning. A timer of 10 ms on the window's
// thread measures the longest the loop did not turn (the freeze the user would
// see), from the click to the end of the work; beside it the work's time and
// how many values its bar took. The older shop is the shop without two of its
// largest indexes, which the start builds again. Apart from the restore, each
// round checks its backup with the restore's check and with the check as it
// ran before (SQLite's integrity_check of the whole file on one connection),
// the two in turn, the one that runs first alternating, and then once more with
// the restore's check while as many busy processes as there are cores run
// beside it. "check" as the third argument times the checks alone. Run under
// taskset to give it fewer cores.
//     ./build/bench/bench_maintenance [rounds] [scale] [check]
// Exits with 1 when a freeze is longer than 100 ms (the check's beside the busy
// processes included), or when the restore's check is not as fast as the check
// on one connection (the median of the rounds' ratios, within 5 % on fewer than
// three cores, where both run the same statement) or, on eight cores or more,
// not at least 1.6 times as fast; 2 on an error.
#include "BenchSupport.h"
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
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr double kLongestFreeze = 100;
constexpr double kCheckFaster = 1.6;      // on eight cores or more
constexpr int kCoresForFaster = 8;
constexpr double kCheckNoSlower = 0.95;   // on fewer than three: the same statement, alternating runs' noise

// The least the restore's check must gain on the check on one connection.
double checkTarget(int cores)
{
    if (cores >= kCoresForFaster)
        return kCheckFaster;
    return cores < 3 ? kCheckNoSlower : 1.0;
}

// Processes that keep as many cores busy as given while the scope lasts, as
// another program would that runs beside this one: one of them leads a
// session of its own (the other program, started elsewhere) and starts the
// others in it, each at the priority this program has.
class BusyProcesses {
public:
    explicit BusyProcesses(int n)
    {
        const pid_t self = ::getpid();
        leader_ = ::fork();
        if (leader_ != 0)
            return;
        endWithParent(self);
        ::setsid();
        for (int i = 1; i < n; ++i) {
            const pid_t leader = ::getpid();
            if (::fork() == 0) {
                endWithParent(leader);
                break;
            }
        }
        volatile unsigned long spin = 0;
        for (;;)
            spin = spin + 1;
    }
    ~BusyProcesses()
    {
        if (leader_ > 0) {
            ::kill(leader_, SIGKILL);
            ::waitpid(leader_, nullptr, 0);
        }
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    // Killed when the process that started this one ends, also where it
    // ended before this one could ask for that.
    static void endWithParent(pid_t parent)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(0);
    }

    pid_t leader_ = -1;   // the others end with it
};

struct Waited {
    double ms = 0;
    double freeze = 0;   // the longest the event loop did not turn
    int barValues = 0;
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
    work([&](int) { ++w.barValues; });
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
        const int cores = QThread::idealThreadCount();
        QList<Waited> backup, compaction, restore, olderStart, checkBefore, check, checkBesideBusy;
        QList<double> ratios;   // of each round: the check before over the restore's
        for (int r = 0; r < rounds; ++r) {
            QString file;
            backup << besideTheLoop([&](const WorkThread::Shown& shown) { file = DataMaintenance::Backup(backups, shown); });
            // The two checks of the backup, the one that runs first alternating.
            for (int side = 0; side < 2; ++side) {
                if ((side + r) % 2 == 0)
                    checkBefore << besideTheLoop([&](const WorkThread::Shown& shown) { checkOnOneConnection(file, shown); });
                else
                    check << besideTheLoop([&](const WorkThread::Shown& shown) { restoresCheck(file, shown); });
            }
            ratios << checkBefore.last().ms / check.last().ms;
            std::printf("round %d: check on one connection %.0f ms, the restore's check %.0f ms (%s first): %.2f\n", r + 1,
                        checkBefore.last().ms, check.last().ms, r % 2 == 0 ? "that" : "this", ratios.last());
            std::fflush(stdout);
            {
                const BusyProcesses busy(cores);
                checkBesideBusy << besideTheLoop([&](const WorkThread::Shown& shown) { restoresCheck(file, shown); });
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
        double before = 0;
        print("check on one connection", checkBefore, before);
        print("the restore's check", check, worst);
        double besideBusy = 0;
        print("... beside busy processes", checkBesideBusy, besideBusy);
        worst = std::max(worst, besideBusy);
        const double faster = Median(ratios);
        const double target = checkTarget(cores);
        std::printf("\non %d cores the restore's check %.2f times as fast as on one connection (median of the rounds; "
                    "%.2f to %.2f) (target: at least %.2f)\n",
                    cores, faster, *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), target);
        std::printf("longest freeze of the restore's check beside %d busy processes %.1f ms\n", cores, besideBusy);
        std::printf("longest freeze %.1f ms (target: at most %.0f ms)\n", worst, kLongestFreeze);
        for (const MessageRecord& m : messages.shown)
            std::printf("message: %s\n", qPrintable(m.text));
        delete DM;
        DM = nullptr;
        return worst <= kLongestFreeze && faster >= target ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
