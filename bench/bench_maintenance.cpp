// Backup, compaction, restore and the first start of an older shop's books on
// the five-year shop, as the user meets them: the long work runs beside the
// window, so its event loop goes on turning. A timer of 10 ms on the window's
// thread measures the longest the loop did not turn (the freeze the user would
// see), from the click to the end of the work; beside it the work's time and
// how many values its bar took. The older shop is the shop without two of its
// largest indexes, which the start builds again. Apart from the restore, the
// check of its copy is timed on the backup against the check as it ran before
// on one connection (SQLite's integrity_check of the whole file), the two
// alternately; "check" as the third argument times the checks alone.
//     ./build/bench/bench_maintenance [rounds] [scale] [check]
// Exits with 1 when a freeze is longer than 100 ms or the restore's check is
// not at least 1.6 times as fast as the check on one connection, 2 on an error.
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
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {
constexpr double kLongestFreeze = 100;
constexpr double kCheckFaster = 1.6;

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
// integrity_check of the whole file, with 64 MB of pages at hand.
bool checkOnOneConnection(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* check = nullptr;
    const bool sound = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                           SQLITE_OK &&
                       sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr) == SQLITE_OK &&
                       sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                       sqlite3_step(check) == SQLITE_ROW &&
                       qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    sqlite3_close(db);
    return sound;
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
        QList<Waited> backup, compaction, restore, olderStart, checkBefore, check;
        for (int r = 0; r < rounds; ++r) {
            QString file;
            backup << besideTheLoop([&](const WorkThread::Shown& shown) { file = DataMaintenance::Backup(backups, shown); });
            // The two checks of the backup, the one that runs first alternating.
            for (int side = 0; side < 2; ++side) {
                if ((side + r) % 2 == 0) {
                    checkBefore << besideTheLoop([&](const WorkThread::Shown&) {
                        if (!checkOnOneConnection(file))
                            throw DbError(QStringLiteral("the backup failed the check on one connection"));
                    });
                } else {
                    check << besideTheLoop([&](const WorkThread::Shown& shown) {
                        bool sound = false;
                        WorkThread::run(
                            [&](const WorkThread::Report& report) { sound = IntegrityCheck::Passes(file, report); },
                            shown);
                        if (!sound)
                            throw DbError(QStringLiteral("the backup failed the restore's check"));
                    });
                }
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
        // The check on one connection ran on the window's thread: its freeze is no figure.
        double notShown = 0;
        print("check on one connection", checkBefore, notShown);
        print("the restore's check", check, worst);
        QList<double> before, after;
        for (const Waited& w : checkBefore)
            before << w.ms;
        for (const Waited& w : check)
            after << w.ms;
        const double faster = Median(before) / Median(after);
        std::printf("\nthe restore's check %.2f times as fast as on one connection (target: at least %.1f)\n", faster,
                    kCheckFaster);
        std::printf("longest freeze %.1f ms (target: at most %.0f ms)\n", worst, kLongestFreeze);
        for (const MessageRecord& m : messages.shown)
            std::printf("message: %s\n", qPrintable(m.text));
        delete DM;
        DM = nullptr;
        return worst <= kLongestFreeze && faster >= kCheckFaster ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
