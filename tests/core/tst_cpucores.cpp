/*
 * Checks CpuCores against invented system files. Each case writes a /proc and /sys/fs/cgroup tree
 * under a temporary folder and passes that folder as the root, so ToUseUnder and IdleUnder read
 * nothing of the machine. writeTree lays out the files, and statOf writes /proc/stat text from
 * each core's busy and idle ticks. The last slot calls the real ToUse and Idle on the thread's own
 * affinity, narrows that affinity for a while and then puts it back.
 */
#include "CpuCores.h"
#include <QtTest>
#include <QDir>
#include <QTemporaryDir>
#include <sched.h>

namespace {
using Files = QMap<QString, QByteArray>;        // by path, under a folder
using Ticks = QMap<int, std::pair<int, int>>;   // by core, its busy and its idle ones

// Writes the files under root: each path with its text, or a folder where
// the text is "<folder>".
bool writeTree(const QString& root, const Files& files)
{
    // Keys are paths under root, and each file's folder is made first; any failed mkpath, failed
    // open or short write stops the loop with false.
    for (auto f = files.begin(); f != files.end(); ++f) {
        const QString path = root + u'/' + f.key();
        // The marker makes a folder where a file is expected, so opening it as a file fails; the
        // rows with an unreadable quota rely on this.
        if (f.value() == "<folder>") {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(f.value()) != f.value().size())
            return false;
    }
    return true;
}

// /proc/stat's lines for the cores given, each with its busy and its idle
// ticks (the idle ones split between idle and iowait).
QByteArray statOf(const Ticks& cores)
{
    // The totals line and the intr and ctxt lines sit around the per-core lines, so the reader
    // must pick out only the numbered cpu lines. Busy ticks are split between the user and system
    // columns and idle ticks between idle and iowait: busy 50 and idle 50 give user 25, system 25,
    // idle 38 and iowait 12.
    QByteArray text = "cpu  1 2 3 4 5 6 7 8 0 0\n";
    for (auto c = cores.begin(); c != cores.end(); ++c)
        text += QStringLiteral("cpu%1 %2 0 %3 %4 %5 0 0 0 0 0\n")
                    .arg(c.key())
                    .arg(c.value().first / 2)
                    .arg(c.value().first - c.value().first / 2)
                    .arg(c.value().second - c.value().second / 4)
                    .arg(c.value().second / 4)
                    .toLatin1();
    return text + "intr 12345\nctxt 678\n";
}

// Cores 0 to 7, the affinity most rows pass in.
const QList<int> kEight = {0, 1, 2, 3, 4, 5, 6, 7};
}

class TestCpuCores : public QObject {
    Q_OBJECT
private slots:
    // The cores counted are those of the thread's affinity, no more of them
    // than the smallest quota of CPU time of its control group and of the
    // groups above it allows, a part of a CPU counted whole; a file that
    // cannot be read or makes no sense limits nothing, and the groups above
    // it are still read.
    void countsTheCoresItMayUse_data()
    {
        // The expected counts fit each group's quota over its period, rounded up, taking the
        // smallest of the group and its parents, capped by the allowed cores and never below 1:
        // 150000 over 100000 gives 2, 20000 over 100000 gives 1, and a parent's 200000 under the
        // group's 400000 gives 2.
        QTest::addColumn<QByteArray>("cgroup");   // /proc/self/cgroup; empty: not there
        QTest::addColumn<Files>("files");   // under sys/fs/cgroup
        QTest::addColumn<QList<int>>("allowed");
        QTest::addColumn<int>("count");
        const QByteArray session = "0::/user.slice/shop.scope\n";
        const QString leaf = "user.slice/shop.scope/cpu.max", parent = "user.slice/cpu.max";
        QTest::newRow("no quota") << session << Files{{leaf, "max 100000\n"}, {parent, "max 100000\n"}} << kEight << 8;
        QTest::newRow("no control groups at all") << session << Files{} << kEight << 8;
        QTest::newRow("a quota of one CPU") << session << Files{{leaf, "100000 100000\n"}, {parent, "max 100000\n"}}
                                            << kEight << 1;
        QTest::newRow("a quota of one and a half CPUs") << session << Files{{leaf, "150000 100000\n"}} << kEight << 2;
        QTest::newRow("a quota of a fifth of a CPU") << session << Files{{leaf, "20000 100000\n"}} << kEight << 1;
        QTest::newRow("a quota on a parent") << session << Files{{leaf, "max 100000\n"}, {parent, "300000 100000\n"}}
                                             << kEight << 3;
        QTest::newRow("a parent's quota below the group's")
            << session << Files{{leaf, "400000 100000\n"}, {parent, "200000 100000\n"}} << kEight << 2;
        QTest::newRow("the root's") << QByteArray("0::/\n") << Files{{"cpu.max", "100000 100000\n"}} << kEight << 1;
        // The group's own path has no folder under the mount, and the cpu.max at the top, 200000
        // over a period of 50000, gives 4.
        QTest::newRow("a container's group mounted as the root")
            << QByteArray("0::/docker/4f2a\n") << Files{{"cpu.max", "200000 50000\n"}} << kEight << 4;
        QTest::newRow("affinity narrower than the quota")
            << session << Files{{leaf, "400000 100000\n"}} << QList<int>{1, 5} << 2;
        QTest::newRow("no core allowed") << session << Files{} << QList<int>{} << 1;
        // The newer tree sits in unified/ beside an older hierarchy's folder, and its quota of one
        // CPU is still found there.
        QTest::newRow("unified beside the older hierarchies")
            << session << Files{{"unified/" + leaf, "100000 100000\n"}, {"cpu/user.slice/shop.scope/tasks", "1\n"}}
            << kEight << 1;
        // In the older format the controllers sit between colons; only the hierarchy listing cpu
        // is read, so the memory folder's quota of one CPU is ignored, and 150000 over 100000
        // gives 2.
        const QByteArray older = "5:memory:/docker/4f2a\n4:cpu,cpuacct:/docker/4f2a\n0::/docker/4f2a\n";
        QTest::newRow("the older hierarchy's quota")
            << older
            << Files{{"cpu,cpuacct/docker/4f2a/cpu.cfs_quota_us", "150000\n"},
                     {"cpu,cpuacct/docker/4f2a/cpu.cfs_period_us", "100000\n"},
                     {"memory/docker/4f2a/cpu.cfs_quota_us", "100000\n"},
                     {"memory/docker/4f2a/cpu.cfs_period_us", "100000\n"}}
            << kEight << 2;
        // A folder named cpu alone serves as well: the group's quota of -1 sets no limit, and the
        // parent's 300000 over 100000 gives 3.
        QTest::newRow("the older hierarchy's quota on a parent, by the cpu link")
            << older
            << Files{{"cpu/docker/4f2a/cpu.cfs_quota_us", "-1\n"}, {"cpu/docker/4f2a/cpu.cfs_period_us", "100000\n"},
                     {"cpu/docker/cpu.cfs_quota_us", "300000\n"}, {"cpu/docker/cpu.cfs_period_us", "100000\n"}}
            << kEight << 3;
        QTest::newRow("the older hierarchy without a quota")
            << older
            << Files{{"cpu,cpuacct/docker/4f2a/cpu.cfs_quota_us", "-1\n"},
                     {"cpu,cpuacct/docker/4f2a/cpu.cfs_period_us", "100000\n"}}
            << kEight << 8;
        // Without /proc/self/cgroup the quota at the top of the mount is not applied, and all 8
        // cores remain.
        QTest::newRow("no /proc/self/cgroup") << QByteArray() << Files{{"cpu.max", "100000 100000\n"}} << kEight << 8;
        QTest::newRow("a quota that cannot be read")
            << session << Files{{leaf, "<folder>"}, {parent, "<folder>"}} << kEight << 8;
        QTest::newRow("a quota that cannot be read, its parent's read")
            << session << Files{{leaf, "<folder>"}, {parent, "100000 100000\n"}} << kEight << 1;
        // Text that is not a number and a quota of 0 both limit nothing, as do a quota with no
        // period and a period of 0 in the next row.
        QTest::newRow("quotas that make no sense")
            << session << Files{{leaf, "one CPU, please\n"}, {parent, "0 100000\n"}}
            << kEight << 8;
        QTest::newRow("a quota without its period")
            << session << Files{{leaf, "100000\n"}, {parent, "100000 0\n"}} << kEight << 8;
        // A group path that climbs above the mount with .. ends at the top's cpu.max, and 200000
        // over 100000 gives 2.
        QTest::newRow("a group outside those it sees")
            << QByteArray("0::/../../other.scope\n") << Files{{"cpu.max", "200000 100000\n"}} << kEight << 2;
    }
    void countsTheCoresItMayUse()
    {
        QFETCH(QByteArray, cgroup);
        QFETCH(Files, files);
        QFETCH(QList<int>, allowed);
        QFETCH(int, count);
        // The cgroup and proc paths are placed under the temporary root, and an empty cgroup
        // column leaves /proc/self/cgroup out entirely.
        QTemporaryDir root;
        Files tree;
        for (auto f = files.begin(); f != files.end(); ++f)
            tree["sys/fs/cgroup/" + f.key()] = f.value();
        if (!cgroup.isEmpty())
            tree["proc/self/cgroup"] = cgroup;
        QVERIFY(writeTree(root.path(), tree));
        const CpuCores::Usable usable = CpuCores::ToUseUnder(root.path(), allowed);
        // The allowed cores come back unchanged; a quota lowers only the count.
        QCOMPARE(usable.cores, allowed);
        QCOMPARE(usable.count, count);
    }

    // The cores that stood idle between two readings of /proc/stat: only
    // those the thread may run on, no more than it may keep busy.
    void countsTheIdleCoresItMayUse_data()
    {
        // The expected values fit the allowed cores' idle shares added together and capped at
        // usable: four half-busy cores give 2, core 9, which /proc/stat does not list, adds
        // nothing, and with no ticks elapsed the result is -1.
        QTest::addColumn<QList<int>>("allowed");
        QTest::addColumn<int>("usable");
        QTest::addColumn<Ticks>("ticks");   // between the two readings
        QTest::addColumn<int>("idle");
        const Ticks fourIdle = {{0, {0, 100}}, {1, {0, 100}}, {2, {0, 100}}, {3, {0, 100}}};
        QTest::newRow("every core idle") << QList<int>{0, 1, 2, 3} << 4 << fourIdle << 4;
        QTest::newRow("every core half busy")
            << QList<int>{0, 1, 2, 3} << 4 << Ticks{{0, {50, 50}}, {1, {50, 50}}, {2, {50, 50}}, {3, {50, 50}}} << 2;
        QTest::newRow("idle cores it may not run on")
            << QList<int>{0, 1} << 2 << Ticks{{0, {0, 100}}, {1, {100, 0}}, {2, {0, 100}}, {3, {0, 100}}} << 1;
        QTest::newRow("more idle cores than its quota") << QList<int>{0, 1, 2, 3} << 1 << fourIdle << 1;
        QTest::newRow("a core the system does not name") << QList<int>{3, 9} << 2 << fourIdle << 1;
        QTest::newRow("no time gone by") << QList<int>{0, 1} << 2 << Ticks{{0, {0, 0}}, {1, {0, 0}}} << -1;
    }
    void countsTheIdleCoresItMayUse()
    {
        QFETCH(QList<int>, allowed);
        QFETCH(int, usable);
        QFETCH(Ticks, ticks);
        QFETCH(int, idle);
        QTemporaryDir root;
        Ticks before, after;
        for (auto c = ticks.begin(); c != ticks.end(); ++c) {
            // Starting busy counts differ from core to core so that no two lines are alike; the
            // later reading adds the row's ticks to the earlier one.
            before[c.key()] = {1000 + 10 * c.key(), 5000};
            after[c.key()] = {before[c.key()].first + c.value().first, 5000 + c.value().second};
        }
        QVERIFY(writeTree(root.path(), {{"proc/stat", statOf(before)}}));
        int readings = 0;
        // IdleUnder reads /proc/stat, runs the callback, then reads again; the callback writes the
        // later reading, and readings confirms it ran exactly once.
        QCOMPARE(CpuCores::IdleUnder(root.path(), {allowed, usable},
                                     [&] {
                                         ++readings;
                                         QVERIFY(writeTree(root.path(), {{"proc/stat", statOf(after)}}));
                                     }),
                 idle);
        QCOMPARE(readings, 1);
        QTemporaryDir nothing;
        // A root with no proc/stat gives -1, the same value as no elapsed time.
        QCOMPARE(CpuCores::IdleUnder(nothing.path(), {allowed, usable}, [] {}), -1);
    }

    // On this machine: the cores are those of the thread's affinity, and
    // narrowed to one it may use one.
    void readsThisThreadsAffinity()
    {
        // sched_getaffinity with pid 0 reads the calling thread's mask; ToUse must report exactly
        // those cores, a count from 1 to their number, and Idle a value from -1 to that count.
        cpu_set_t all;
        QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
        const CpuCores::Usable usable = CpuCores::ToUse();
        QCOMPARE(usable.cores.size(), CPU_COUNT(&all));
        for (const int core : usable.cores)
            QVERIFY(CPU_ISSET(core, &all));
        QVERIFY(usable.count >= 1 && usable.count <= usable.cores.size());
        const int idle = CpuCores::Idle(usable);
        QVERIFY(idle >= -1 && idle <= usable.count);

        // Pinned to the last allowed core, ToUse must see that core alone with a count of 1; the
        // scope guard restores the full mask however the slot ends, so later slots run with the
        // original affinity.
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(usable.cores.last(), &one);
        QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
        const auto restore = qScopeGuard([&] { sched_setaffinity(0, sizeof all, &all); });
        const CpuCores::Usable narrowed = CpuCores::ToUse();
        QCOMPARE(narrowed.cores, QList<int>{usable.cores.last()});
        QCOMPARE(narrowed.count, 1);
    }
};

QTEST_GUILESS_MAIN(TestCpuCores)
#include "tst_cpucores.moc"
