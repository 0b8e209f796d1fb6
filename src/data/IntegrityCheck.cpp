#include "IntegrityCheck.h"
#include "DatabaseSetup.h"
#include "Sql.h"
#include "SqliteConnection.h"
#include <QFile>
#include <QScopeGuard>
#include <QtEndian>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace IntegrityCheck {
namespace {
// A connection of SQLite's own to file (one that cannot be opened throws,
// naming the file), with the program's own SQL functions registered
// (Sql::AddFunctions): the check computes serial_key() again for every row of
// an index built on it.
class Connection : public SqliteConnection {
public:
    explicit Connection(const QString& file) : SqliteConnection(file, SqliteNaming(file))
    {
        Sql::AddFunctions(handle());
    }

    // What a check of SQLite's says of the file: empty when it says "ok". Else
    // the first line of what it found (SQLite heads what it found in the pages
    // with "*** in database main ***", which says nothing of the file), or why
    // it did not run: the file is no database, its schema cannot be read, or
    // the check was stopped.
    QString fault(const QByteArray& check) const
    {
        sqlite3_stmt* stmt = nullptr;
        QString found;
        int rc = sqlite3_prepare_v2(handle(), check.constData(), -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString said = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (said != QLatin1String("ok")) {
                for (const QString& line : said.split(u'\n', Qt::SkipEmptyParts))
                    if (!line.startsWith(QLatin1String("*** in database "))) {
                        found = line.trimmed();
                        break;
                    }
                if (found.isEmpty())
                    found = said.trimmed();
            }
        } else if (rc != SQLITE_DONE) {
            found = QString::fromUtf8(sqlite3_errmsg(handle()));
        }
        sqlite3_finalize(stmt);
        return found;
    }
};

// One part of the check, for one connection: its statement and the steps
// SQLite's machine is expected to take on it.
struct Part {
    QByteArray sql;
    qint64 expected;
};

// SQLite's machine takes about eight steps for each row a table's check reads,
// in the table or in one of its indexes (7.6 on the five-year shop), and about
// 34 for each row the quick check of the whole file reads (34.5 there).
constexpr qint64 kStepsPerLookup = 8;
constexpr qint64 kQuickStepsPerRow = 34;

// With fewer connections than this the whole file is checked at once on one:
// the parts read every page twice (the quick check and the tables' own), so on
// one or two cores they take as long as the check of the whole file or longer.
constexpr int kFewestForParts = 3;

// What the check is made of, on file's schema.
struct Plan {
    QList<Part> parts;   // empty when the schema cannot be read
    QString fault;       // why it cannot
};

// The parts the check is made of, the longest first. SQLite's integrity_check
// of the whole file does two things: it walks the pages of every table and
// index (each page well formed and used once, by one of them or the list of
// free pages, and every page of the file used) and then reads every row of
// each table, looking it up in each of the table's indexes and checking its
// NOT NULL and CHECK constraints. integrity_check(T) does both for T and its
// indexes, but not whether a page is used by another table as well, or by
// none; quick_check of the whole file does the walk of all pages with the
// constraints, but looks no row up in an index. So each table has its own
// part, the largest first; the schema, a table of its own, has one; and one
// quick_check of the whole file finds the pages that no table or index uses,
// or that two use, and checks the list of free pages. Together they find what
// integrity_check of the whole file finds. With fewer connections than
// kFewestForParts, that is the one part: the parts' rows stand for its steps.
Plan planFor(const Connection& db, int connections)
{
    QList<Part> tables;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db.handle(),
                           "SELECT t.name, (SELECT count(*) FROM sqlite_schema i WHERE i.type = 'index' AND "
                           "i.tbl_name = t.name) FROM sqlite_schema t WHERE t.type = 'table'",
                           -1, &list, nullptr) != SQLITE_OK) {
        sqlite3_finalize(list);
        return {{}, QString::fromUtf8(sqlite3_errmsg(db.handle()))};
    }
    qint64 rows = 0;
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        // The largest rowid, found at once, stands for the number of rows (a
        // damaged table may not tell it: its check says why).
        sqlite3_stmt* largest = nullptr;
        qint64 tableRows = 0;
        if (sqlite3_prepare_v2(db.handle(), (QStringLiteral("SELECT max(rowid) FROM ") + Sql::quotedName(table)).toUtf8(),
                               -1, &largest, nullptr) == SQLITE_OK &&
            sqlite3_step(largest) == SQLITE_ROW)
            tableRows = sqlite3_column_int64(largest, 0);
        sqlite3_finalize(largest);
        rows += tableRows;
        tables << Part{(QStringLiteral("PRAGMA integrity_check(") + Sql::quotedName(table) + u')').toUtf8(),
                       tableRows * (1 + sqlite3_column_int64(list, 1)) * kStepsPerLookup};
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE)
        return {{}, QString::fromUtf8(sqlite3_errmsg(db.handle()))};
    if (connections < kFewestForParts) {
        qint64 expected = 0;
        for (const Part& table : tables)
            expected += table.expected;
        return {{{"PRAGMA integrity_check", expected}}, {}};
    }
    std::stable_sort(tables.begin(), tables.end(), [](const Part& a, const Part& b) { return a.expected > b.expected; });
    // The quick check, which reads every page once, takes about as long as
    // the largest tables' checks: it starts with them.
    return {QList<Part>{{"PRAGMA quick_check", rows * kQuickStepsPerRow}} + tables +
                QList<Part>{{"PRAGMA integrity_check(sqlite_schema)", 0}},
            {}};
}

// Sets a connection for the check: pages kept at hand, which a table's check
// reads again as it looks its rows up in the indexes; 64 MB where one
// connection checks the whole file (it takes about a third off that check),
// 16 MB each where several check parts. The file is not mapped into memory:
// with several connections reading through maps of it, the window's thread
// stood still for 150 to 350 ms on the five-year shop (15 to 40 ms without),
// and the check took no less time.
void forReading(const Connection& db, bool wholeFile)
{
    sqlite3_exec(db.handle(), wholeFile ? "PRAGMA cache_size=-65536" : "PRAGMA cache_size=-16384", nullptr, nullptr,
                 nullptr);
}

// How far below the priority of the thread that asked for it the check's
// threads run (in steps of nice, as far as nice(1) puts a command): a thread
// of the window, which sleeps between its events, then wins the core it wakes
// on from them at once, also where the check and other programs keep every
// core busy; on an idle core the check runs as fast as before.
constexpr int kLowerBy = 10;

// Lowers the priority of the thread this runs on. Linux keeps the nice value
// for each thread, and setpriority() with a thread's id sets it for that
// thread alone (QThread::setPriority leaves threads of the normal kind as
// they are). A thread cannot be raised again without a privilege: this one
// ends with the check.
void lowerThisThread()
{
    const id_t self = id_t(::gettid());
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, self, std::min(nice + kLowerBy, 19));
}

// What the connections share while they check.
struct Shared {
    QList<Part> parts;
    bool wholeFile = false;
    qint64 expected = 1;                 // the steps of all parts together
    qint64 stepsPerTell = 1;             // how many between two reports
    std::atomic<qsizetype> next{0};      // the first part no connection has taken yet
    std::atomic<qint64> steps{0};        // of all connections together
    std::atomic<int> tells{0};           // how often a thousandth was passed, or a connection ended
    std::atomic<bool> unsound{false};    // a part found something, or could not be run
    const WorkThread::Report* report = nullptr;   // where the progress is told as the connection steps
    std::mutex mutex;                    // what was found
    QString fault;                       // what a part found first
    QString error;                       // a connection that could not be opened, told

    // Kept when it is the first: the parts stopped by it find nothing of their own.
    void found(const QString& what)
    {
        const std::lock_guard lock(mutex);
        if (!unsound) {
            fault = what;
            unsound = true;
        }
    }

    void tell()
    {
        ++tells;
        tells.notify_one();
    }
};

constexpr int kStepsPerCall = 1000;

// One connection's work: parts, one after the other, until none is left or
// one has found the file unsound. Its steps count into those of all
// connections, and passing each thousandth of the steps expected of them all
// wakes the thread that waits for the check, which tells it (where this is
// that thread, it is told at once). Meanwhile it takes no lock that a thread
// outside the check takes too: a thread of the check runs below the others'
// priority and may wait long for a core while it holds one, and whoever waited
// for the lock would wait as long. A report would take one: it posts an event
// to the window's thread, whose queue of events the window's thread locks as
// well.
void checkParts(const QString& file, Shared& shared)
{
    try {
        const Connection db(file);
        forReading(db, shared.wholeFile);
        sqlite3_progress_handler(
            db.handle(), kStepsPerCall,
            [](void* p) {
                auto* s = static_cast<Shared*>(p);
                const qint64 before = s->steps.fetch_add(kStepsPerCall);
                if ((before + kStepsPerCall) / s->stepsPerTell != before / s->stepsPerTell) {
                    if (s->report)
                        (*s->report)(qMin<qint64>(s->steps, s->expected - 1), s->expected);
                    else
                        s->tell();
                }
                // The others stop once the answer is known.
                return s->unsound ? 1 : 0;
            },
            &shared);
        for (qsizetype i; !shared.unsound && (i = shared.next++) < shared.parts.size();) {
            const QString fault = db.fault(shared.parts[i].sql);
            if (!fault.isEmpty())
                shared.found(fault);
        }
    } catch (const DbError& e) {
        const std::lock_guard lock(shared.mutex);
        shared.error = e.message();
        shared.unsound = true;
    }
}
}

QString FirstFault(const QString& file, const WorkThread::Report& report, int connections)
{
    if (connections <= 0)
        connections = QThread::idealThreadCount();
    // Held open until the check has ended: the log of the file is read into
    // its index once, and written back only when the last connection goes.
    const Connection db(file);
    Shared shared;
    const Plan plan = planFor(db, connections);
    if (plan.parts.isEmpty()) {
        report(1, 1);
        return plan.fault;
    }
    shared.parts = plan.parts;
    shared.wholeFile = connections < kFewestForParts;
    for (const Part& part : shared.parts)
        shared.expected += part.expected;
    shared.stepsPerTell = qMax<qint64>(kStepsPerCall, shared.expected / 1000);
    connections = int(std::clamp<qsizetype>(connections, 1, shared.parts.size()));
    {
        // Every one is waited for.
        std::vector<std::thread> threads;
        std::atomic<int> running{0};
        const auto waitForThem = qScopeGuard([&] {
            for (std::thread& t : threads)
                t.join();
        });
        for (int i = 0; i < connections; ++i) {
            try {
                ++running;
                threads.emplace_back([&file, &shared, &running] {
                    lowerThisThread();
                    checkParts(file, shared);
                    --running;
                    shared.tell();
                });
            } catch (const std::system_error&) {
                --running;
                break;   // as many as the system gives
            }
        }
        if (threads.empty()) {
            shared.report = &report;
            checkParts(file, shared);
        } else {
            // The progress, short of the end until the check has ended, is
            // told from this thread, at its own priority: each thousandth the
            // connections have passed, however late this thread comes to it.
            qint64 told = 0;
            const auto tellUpToNow = [&] {
                for (const qint64 passed = shared.steps / shared.stepsPerTell; told < passed;)
                    report(qMin<qint64>(++told * shared.stepsPerTell, shared.expected - 1), shared.expected);
            };
            for (int seen = 0; running > 0;) {
                shared.tells.wait(seen);
                seen = shared.tells;
                tellUpToNow();
            }
            tellUpToNow();
        }
    }
    if (!shared.error.isEmpty())
        throw DbError(shared.error);
    report(shared.expected, shared.expected);
    return shared.fault;
}

std::optional<CutShort> CutShortOf(const QString& file)
{
    // SQLite's header: the first 100 bytes, "SQLite format 3" and a zero byte
    // first. The page size is at 16 (1 for 65536), the change counter at 24,
    // the count of pages at 28, and at 92 the change counter of the program
    // that last wrote the count.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = f.read(100);
    const qint64 size = f.size();
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3", 16)))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint32 pageSize = qFromBigEndian<quint16>(bytes + 16) == 1 ? 65536 : qFromBigEndian<quint16>(bytes + 16);
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (!pageSizeValid || pages == 0 || qFromBigEndian<quint32>(bytes + 24) != qFromBigEndian<quint32>(bytes + 92))
        return std::nullopt;
    const qint64 named = qint64(pages) * pageSize;
    if (size >= named)
        return std::nullopt;
    return CutShort{size, named};
}
}
