// Backup, compaction, restore and the first start of an older shop's books on
// the five-year shop, as the user meets them: the long work runs beside the
// window, so its event loop goes on turning. A timer of 10 ms on the window's
// thread measures the longest the loop did not turn (the freeze the user would
// see), from the click to the end of the work; beside it the work's time and
// how many values its bar took. The older shop is the shop without two of its
// largest indexes, which the start builds again.
//     ./build/bench/bench_maintenance [rounds] [scale]
// Exits with 1 when a freeze is longer than 100 ms, 2 on an error.
#include "BenchSupport.h"
#include "DataMaintenance.h"
#include "MessageService.h"
#include "Sql.h"
#include "WindowServices.h"
#include "yldata.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr double kLongestFreeze = 100;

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

void print(const char* what, const QList<Waited>& runs, double& worstFreeze)
{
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
    InstallWindowServices();
    ScriptedMessages messages;
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, QStringLiteral("BENCHPC"));
        const QString books = DataMaintenance::MainDatabaseFile();
        std::printf("books %.0f MB; %d rounds\n\n", QFileInfo(books).size() / 1e6, rounds);
        const QString backups = dir.path() + QStringLiteral("/backups");
        QDir().mkpath(backups);
        QList<Waited> backup, compaction, restore, olderStart;
        for (int r = 0; r < rounds; ++r) {
            QString file;
            backup << besideTheLoop([&](const WorkThread::Shown& shown) { file = DataMaintenance::Backup(backups, shown); });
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
        print("compaction", compaction, worst);
        print("restore", restore, worst);
        print("start of an older shop", olderStart, worst);
        std::printf("\nlongest freeze %.1f ms (target: at most %.0f ms)\n", worst, kLongestFreeze);
        for (const MessageRecord& m : messages.shown)
            std::printf("message: %s\n", qPrintable(m.text));
        delete DM;
        DM = nullptr;
        return worst <= kLongestFreeze ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
