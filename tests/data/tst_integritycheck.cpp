#include "IntegrityCheck.h"
#include "CheckProgress.h"
#include <QtTest>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <sched.h>
#include <sqlite3.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Every change of a thread's nice value this program makes goes through these,
// counted: a thread that lowered its own priority to nice 19 where it ran at
// 19 already would look as before.
std::atomic<int> niceChanges{0};

extern "C" int setpriority(__priority_which_t which, id_t who, int prio) noexcept
{
    ++niceChanges;
    return int(syscall(SYS_setpriority, int(which), who, prio));
}

extern "C" int nice(int inc) noexcept
{
    ++niceChanges;
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, 0);
    if (errno != 0 || syscall(SYS_setpriority, int(PRIO_PROCESS), 0, std::clamp(now + inc, -20, 19)) != 0)
        return -1;
    return getpriority(PRIO_PROCESS, 0);
}

namespace {
// Runs statements on the database file, outside the check.
bool run(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    const bool done = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!done)
        qWarning("%s", sqlite3_errmsg(db));
    sqlite3_close(db);
    return done;
}

// The first line of what SQLite's check says of the file.
QByteArray said(const QString& file, const char* check)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    QByteArray first;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, check, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return first;
}

// Every line SQLite's integrity_check of the whole file writes of it, without
// the heading it puts above what it found in the pages; or, where the check
// cannot run on the file, why.
QStringList everythingSaid(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    QStringList lines;
    int rc = sqlite3_open(QFile::encodeName(file).constData(), &db);
    if (rc == SQLITE_OK && (rc = sqlite3_prepare_v2(db, "pragma integrity_check", -1, &stmt, nullptr)) == SQLITE_OK)
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            for (const QString& line :
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).split(u'\n'))
                if (!line.isEmpty() && !line.startsWith("*** in database"))
                    lines << line;
    if (rc != SQLITE_DONE)
        lines << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return lines;
}

// How a thread is scheduled: its policy and nice value.
struct Scheduled {
    int policy = -1;
    int nice = 0;
    bool operator==(const Scheduled&) const = default;
};
Scheduled thisThread()
{
    return {sched_getscheduler(0), getpriority(PRIO_PROCESS, id_t(gettid()))};
}

// The threads SQLite opened a connection on, and how they were scheduled then.
QMap<pid_t, Scheduled>& opened()
{
    static QMap<pid_t, Scheduled> threads;
    return threads;
}
std::mutex openedMutex;

int noteTheOpening(sqlite3*, char**, const sqlite3_api_routines*)
{
    const std::lock_guard lock(openedMutex);
    opened()[gettid()] = thisThread();
    return SQLITE_OK;
}

// Overwrites bytes of the file at offset.
bool overwrite(const QString& file, qint64 offset, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

// A database of a large table with two indexes (one on serial_key(), the
// program's own function), a smaller one with a unique column and a small
// one, and free pages.
bool makeDatabase(const QString& file)
{
    return run(file, "pragma page_size=4096;"
                     "create table big (id integer primary key, ch text not null, n integer, note text);"
                     "create index big_ch on big (serial_key(ch));"
                     "create index big_n on big (n);"
                     "with recursive k(i) as (select 1 union all select i + 1 from k where i < 20000) "
                     "insert into big select i, printf('SN-%08d', i), i % 97, hex(randomblob(40)) from k;"
                     "create table mid (id integer primary key, name text not null unique);"
                     "with recursive k(i) as (select 1 union all select i + 1 from k where i < 3000) "
                     "insert into mid select i, printf('名称%d', i) from k;"
                     "create table small (a text, b integer);"
                     "create index small_a on small (a);"
                     "with recursive k(i) as (select 1 union all select i + 1 from k where i < 50) "
                     "insert into small select printf('a%d', i), nullif(i % 10, 0) from k;"
                     "create table spare (x); insert into spare values (zeroblob(100000)); drop table spare;");
}

// A check's progress scripted: pages walked and steps taken as a connection
// counts them (a page at a time, then kStepsPerCall steps at a time), each
// taking the nanoseconds given; what it tells as it goes, against the time
// gone by.
struct ScriptedProgress {
    ScriptedProgress(qint64 pages, qint64 steps) : progress(pages, steps) {}
    IntegrityCheck::CheckProgress progress;
    qint64 ns = 0;
    QList<std::pair<qint64, double>> told;   // when, and the share of the whole told

    void walk(qint64 pages, qint64 nsPerPage)
    {
        for (qint64 i = 0; i < pages; ++i) {
            ns += nsPerPage;
            note(progress.advance(1, 0, nsPerPage, true));
        }
    }
    void step(qint64 steps, double nsPerStep)
    {
        for (qint64 taken = 0; taken < steps; taken += IntegrityCheck::kStepsPerCall) {
            const qint64 lap = qint64(nsPerStep * IntegrityCheck::kStepsPerCall);
            ns += lap;
            note(progress.advance(0, IntegrityCheck::kStepsPerCall, lap, false));
        }
    }
    void note(bool passed)
    {
        if (passed)
            told << std::pair{ns, double(progress.passed() * progress.perReport()) / double(progress.expected())};
    }
    // The share told last at or before when.
    double at(qint64 when) const
    {
        double shown = 0;
        for (const auto& [t, share] : told)
            if (t <= when)
                shown = share;
        return shown;
    }
};

// The root page of a table or an index.
int rootOf(const QString& file, const QString& name)
{
    return said(file, qPrintable(QStringLiteral("select rootpage from sqlite_schema where name = '%1'").arg(name)))
        .toInt();
}
}

class TestIntegrityCheck : public QObject {
    Q_OBJECT
private slots:
    // The check, on one connection or several, finds each kind of damage
    // SQLite's integrity_check finds, also those that the quick check of the
    // whole file or the check of each table alone would leave, and passes a
    // sound file whose index is built on the program's own SQL function. What
    // it tells is a line of SQLite's own check of the whole file (on one
    // connection, its first), or why that check cannot run.
    void findsEveryKindOfDamage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QByteArray>("missedBy"); // a check of SQLite's that passes the damaged file
        QTest::addColumn<QString>("told");        // what the check tells, as a pattern; empty: sound
        QTest::addColumn<int>("connections");
        const QList<std::tuple<const char*, QByteArray, const char*>> kinds = {
            {"none", "", ""},
            {"an index that disagrees with its table", "pragma quick_check", "row \\d+ missing from index small_a"},
            {"a page no table or index uses", "pragma integrity_check(big)", "Page \\d+ is never used"},
            {"a page of a table overwritten", "", ".+"},
            {"a row without a value its column requires", "", "NULL value in small\\.b"},
            {"a schema that cannot be read", "", "malformed database schema \\(small\\).*"},
            {"no database", "", "file is not a database"},
        };
        for (const int connections : {1, 4})
            for (const auto& [damage, missedBy, told] : kinds)
                QTest::addRow("%s, %s", damage, connections == 1 ? "one connection" : "four connections")
                    << damage << missedBy << told << connections;
    }
    void findsEveryKindOfDamage()
    {
        QFETCH(QString, damage);
        QFETCH(QByteArray, missedBy);
        QFETCH(QString, told);
        QFETCH(int, connections);
        QTemporaryDir dir;
        const QString file = dir.filePath("chosen.db");
        if (damage == "no database") {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray("not a database, only words\n").repeated(300));
        } else {
            QVERIFY(makeDatabase(file));
        }
        if (damage == "an index that disagrees with its table") {
            // The index goes out of the schema while the rows change, then comes back as it was.
            const QByteArray root = QByteArray::number(rootOf(file, "small_a"));
            QVERIFY(run(file, "pragma writable_schema=on; delete from sqlite_schema where name = 'small_a';"));
            QVERIFY(run(file, ("update small set a = a || '改'; pragma writable_schema=on;"
                               "insert into sqlite_schema values ('index', 'small_a', 'small', " +
                               root + ", 'CREATE INDEX small_a on small (a)');")
                                  .constData()));
        } else if (damage == "a page no table or index uses") {
            // The list of free pages forgotten: its pages belong to nothing.
            QVERIFY(overwrite(file, 32, QByteArray(8, '\0')));
        } else if (damage == "a page of a table overwritten") {
            QVERIFY(overwrite(file, qint64(rootOf(file, "big") - 1) * 4096 + 8, QByteArray(300, '\x7f')));
        } else if (damage == "a row without a value its column requires") {
            QVERIFY(run(file, "pragma writable_schema=on; update sqlite_schema set sql = "
                              "'CREATE TABLE small (a text, b integer not null)' where name = 'small';"));
        } else if (damage == "a schema that cannot be read") {
            QVERIFY(run(file, "pragma writable_schema=on; update sqlite_schema set sql = 'CREATE TABLE small (' "
                              "where name = 'small';"));
        }
        if (!missedBy.isEmpty())
            QCOMPARE(said(file, missedBy.constData()), QByteArray("ok"));

        QList<qint64> progress;
        qint64 total = 0;
        const QString found = IntegrityCheck::FirstFault(
            file,
            [&](qint64 done, qint64 all) {
                progress << done;
                total = all;
            },
            connections);
        const QStringList sqlite = everythingSaid(file);
        if (told.isEmpty()) {
            QCOMPARE(found, QString());
            QCOMPARE(sqlite, QStringList{"ok"});
        } else {
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(told)).match(found).hasMatch(),
                     qPrintable(found));
            QVERIFY2(sqlite.contains(found), qPrintable(found + " not in " + sqlite.join(" | ")));
            if (connections == 1)
                QCOMPARE(found, sqlite.first());
        }
        // The progress ends at its end, once.
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), total);
        QVERIFY(std::count(progress.begin(), progress.end(), total) == 1);
    }

    // The bar weighs a page of the walk against a step of the rows by the
    // time each has taken so far, once the steps have been measured for a
    // hundredth of those expected (and twenty calls of SQLite's progress
    // handler at least): whether the walk takes as long as on a quiet
    // machine, much longer (beside busy programs), or the steps take longer,
    // from then on it stands near the share of the time gone by.
    void theProgressFollowsTheTimeTheWorkTakes_data()
    {
        QTest::addColumn<qint64>("nsPerPage");
        QTest::addColumn<double>("nsPerStep");
        QTest::newRow("as on a quiet machine") << qint64(24000) << 1000.0;
        QTest::newRow("a walk forty times as slow") << qint64(960000) << 1000.0;
        QTest::newRow("steps ten times as slow") << qint64(24000) << 10000.0;
    }
    void theProgressFollowsTheTimeTheWorkTakes()
    {
        QFETCH(qint64, nsPerPage);
        QFETCH(double, nsPerStep);
        ScriptedProgress check(1000, 1000000);
        check.walk(1000, nsPerPage);
        const qint64 walked = check.ns;
        check.step(1000000, nsPerStep);
        const qint64 measured = walked + qint64(nsPerStep * 20000);
        for (const double share : {0.2, 0.4, 0.6, 0.8, 0.95}) {
            const qint64 when = qint64(double(check.ns) * share);
            if (when > measured)
                QVERIFY2(std::abs(check.at(when) - share) <= 0.03,
                         qPrintable(QStringLiteral("%1 at %2 of the time").arg(check.at(when)).arg(share)));
        }
        QVERIFY(check.told.last().second < 1);
    }

    // The first steps of a table's check go faster than the rest, and do not
    // yet weigh the walk: after nineteen calls of SQLite's progress handler
    // ten times as fast as those that follow, the bar stands where the
    // constant weight puts it. What it has told it never takes back when the steps go
    // slower after, nor does it come to the end before the check has ended,
    // where the steps run past those expected.
    void theProgressNeitherSwingsNorGoesBack()
    {
        ScriptedProgress check(1000, 1000000);
        check.walk(1000, 960000);
        check.step(19000, 100);
        QVERIFY2(check.at(check.ns) < 0.1, qPrintable(QString::number(check.at(check.ns))));
        check.step(500000, 1000);
        check.step(1500000, 30000);
        QVERIFY(std::is_sorted(check.told.begin(), check.told.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
        QVERIFY2(check.told.last().second >= 0.95 && check.told.last().second < 1,
                 qPrintable(QString::number(check.told.last().second)));
    }

    // The check runs on threads at the priority of the thread that asks for
    // it, which keeps its own and is told the progress: a lowered priority
    // counts only against the other threads of its session, and beside busy
    // programs of the same session the check would all but stop. Nothing
    // changes the priority of a thread while it runs, so this holds also where
    // the test runs at the lowest priority already (nice 19). With up to three
    // cores (one is left to the window) the check runs on one connection,
    // which checks the whole file at once; so it does on more where other programs keep every core busy (its
    // parts would read every page twice, on no more time than one thread
    // gets); given four, it runs on four (the database has five parts).
    void runsAtTheCallersPriority_data()
    {
        QTest::addColumn<int>("cores");
        QTest::addColumn<bool>("busy");          // a busy process on each core
        QTest::addColumn<int>("given");          // connections asked for; 0: the check's own choice
        QTest::addColumn<int>("connections");
        QTest::newRow("one core") << 1 << false << 0 << 1;
        QTest::newRow("two cores") << 2 << false << 0 << 1;
        QTest::newRow("four cores, every one busy") << 4 << true << 0 << 1;
        QTest::newRow("four connections") << 4 << false << 4 << 4;
    }
    void runsAtTheCallersPriority()
    {
        QFETCH(int, cores);
        QFETCH(bool, busy);
        QFETCH(int, given);
        QFETCH(int, connections);
        cpu_set_t all;
        QCOMPARE(sched_getaffinity(0, sizeof all, &all), 0);
        if (CPU_COUNT(&all) < cores)
            QSKIP("this machine gives the test fewer cores");
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; taken < cores; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        QCOMPARE(sched_setaffinity(0, sizeof some, &some), 0);
        const auto restore = qScopeGuard([&] { sched_setaffinity(0, sizeof all, &all); });
        // Processes that keep the cores busy (on them only: they start with
        // this thread's cores), ended with the scope.
        QList<pid_t> spinning;
        const auto stopSpinning = qScopeGuard([&] {
            for (const pid_t p : spinning)
                kill(p, SIGKILL);
            for (const pid_t p : spinning)
                waitpid(p, nullptr, 0);
        });
        for (int i = 0; busy && i < cores; ++i) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long n = 0;
                for (;;)
                    n = n + 1;
            }
            spinning << child;
        }

        QTemporaryDir dir;
        const QString file = dir.filePath("chosen.db");
        QVERIFY(makeDatabase(file));
        const pid_t caller = gettid();
        const Scheduled callers = thisThread();
        // Each connection SQLite opens tells the thread it is opened on, and how that thread is scheduled.
        opened().clear();
        QCOMPARE(sqlite3_auto_extension(reinterpret_cast<void (*)()>(&noteTheOpening)), SQLITE_OK);
        const auto forget = qScopeGuard([] { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&noteTheOpening)); });
        bool elsewhere = false;  // the progress told on another thread
        const int changesBefore = niceChanges;
        QCOMPARE(IntegrityCheck::FirstFault(
                     file, [&](qint64, qint64) { elsewhere = elsewhere || gettid() != caller; }, given),
                 QString());
        QVERIFY(!elsewhere);
        QCOMPARE(niceChanges - changesBefore, 0);
        QVERIFY(thisThread() == callers);
        QMap<pid_t, Scheduled> checking = opened();
        checking.remove(caller);   // the connection that holds the file open meanwhile
        QCOMPARE(checking.size(), connections);
        for (const Scheduled& thread : checking)
            QVERIFY2(thread == callers, qPrintable(QStringLiteral("policy %1, nice %2 against policy %3, nice %4")
                                                       .arg(thread.policy)
                                                       .arg(thread.nice)
                                                       .arg(callers.policy)
                                                       .arg(callers.nice)));
    }

    // However many connections check, the progress adds up the steps of all
    // of them: it moves on, never back, and comes as far before its end. So
    // does the check of the whole file on one connection. How far is not a
    // matter of the machine's speed: the walk's pages are weighed against the
    // steps by the time each took, but by its end the check has walked every
    // page and taken every step, and only the steps were estimated (from the
    // rows), which on this file leaves it at 0.6 of those expected at the least,
    // whatever the weight. Counting the steps of one connection only would
    // leave it short of half.
    void theProgressAddsUpEveryConnection()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("chosen.db");
        QVERIFY(makeDatabase(file));
        for (const int connections : {1, 3, 4}) {
            QList<qint64> told;
            qint64 total = 0;
            QCOMPARE(IntegrityCheck::FirstFault(
                         file,
                         [&](qint64 done, qint64 all) {
                             told << done;
                             total = all;
                         },
                         connections),
                     QString());
            QVERIFY2(told.size() >= 10, qPrintable(QString::number(told.size())));
            QVERIFY(std::is_sorted(told.begin(), told.end()));
            const qint64 beforeTheEnd = told.at(told.size() - 2);
            QVERIFY(beforeTheEnd < total);
            QVERIFY2(beforeTheEnd >= total / 2, qPrintable(QStringLiteral("%1 of %2").arg(beforeTheEnd).arg(total)));
        }
    }

    // SQLite's check walks the pages of the file in one step of its machine,
    // before it reads the rows: the progress moves as the walk reads the
    // pages, and where the walk is nearly all of the check (a few rows of
    // large values, on pages of their own) it comes near its end before the
    // end. So it does where the quick check walks them beside a table's check.
    void theProgressMovesAsThePagesAreWalked_data()
    {
        QTest::addColumn<int>("connections");
        QTest::newRow("one connection") << 1;
        QTest::newRow("three connections") << 3;
    }
    void theProgressMovesAsThePagesAreWalked()
    {
        QFETCH(int, connections);
        QTemporaryDir dir;
        const QString file = dir.filePath("chosen.db");
        QVERIFY(run(file, "pragma page_size=4096;"
                          "create table photos (id integer primary key, image blob not null);"
                          "with recursive k(i) as (select 1 union all select i + 1 from k where i < 100) "
                          "insert into photos select i, randomblob(100000) from k;"));
        QList<qint64> told;
        qint64 total = 0;
        QCOMPARE(IntegrityCheck::FirstFault(
                     file,
                     [&](qint64 done, qint64 all) {
                         told << done;
                         total = all;
                     },
                     connections),
                 QString());
        QVERIFY2(told.size() >= 50, qPrintable(QString::number(told.size())));
        QVERIFY(std::is_sorted(told.begin(), told.end()));
        const qint64 beforeTheEnd = told.at(told.size() - 2);
        QVERIFY2(beforeTheEnd < total && beforeTheEnd >= total * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(beforeTheEnd).arg(total)));
    }
};

QTEST_GUILESS_MAIN(TestIntegrityCheck)
#include "tst_integritycheck.moc"
