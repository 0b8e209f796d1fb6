#include "IntegrityCheck.h"
#include "DatabaseSetup.h"
#include "Sql.h"
#include "SqliteConnection.h"
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <system_error>
#include <thread>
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

    // The first column of the first row of sql, as text; empty when there is
    // none or sql fails (a damaged file: the check says so).
    QByteArray first(const QByteArray& sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        QByteArray value;
        if (sqlite3_prepare_v2(handle(), sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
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

// The parts the check is made of, the longest first. SQLite's integrity_check
// of a table (its own pages and those of its indexes, every row looked up in
// each index, every row's NOT NULL and CHECK constraints) runs on one
// connection, and the journal's takes the longest; the check of the whole file
// goes through all of them one after the other. So each table has its own
// part, the largest first; the schema has one; and one quick_check of the
// whole file finds what those leave out: a page that no table or index uses,
// or that two of them use, and the list of free pages. Together they find what
// integrity_check of the whole file finds. Empty when the file's schema cannot
// be read: no database, or a damaged one.
QList<Part> partsOf(const Connection& db)
{
    QList<Part> tables;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db.handle(),
                           "SELECT t.name, (SELECT count(*) FROM sqlite_schema i WHERE i.type = 'index' AND "
                           "i.tbl_name = t.name) FROM sqlite_schema t WHERE t.type = 'table'",
                           -1, &list, nullptr) != SQLITE_OK) {
        sqlite3_finalize(list);
        return {};
    }
    qint64 rows = 0;
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        // The largest rowid, found at once, stands for the number of rows.
        const qint64 tableRows = db.first((QStringLiteral("SELECT max(rowid) FROM ") + Sql::quotedName(table)).toUtf8())
                                     .toLongLong();
        rows += tableRows;
        tables << Part{(QStringLiteral("PRAGMA integrity_check(") + Sql::quotedName(table) + u')').toUtf8(),
                       tableRows * (1 + sqlite3_column_int64(list, 1)) * kStepsPerLookup};
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE)
        return {};
    std::stable_sort(tables.begin(), tables.end(), [](const Part& a, const Part& b) { return a.expected > b.expected; });
    // The quick check, which reads every page once, takes about as long as
    // the largest tables' checks: it starts with them.
    return QList<Part>{{"PRAGMA quick_check", rows * kQuickStepsPerRow}} + tables +
           QList<Part>{{"PRAGMA integrity_check(sqlite_schema)", 0}};
}

// Sets a connection for the check: 16 MB of pages kept at hand, which a table's
// check reads again as it looks its rows up in the indexes. The file is not
// mapped into memory: with several connections reading through maps of it,
// the window's thread stood still for 150 to 350 ms on the five-year shop (15
// to 40 ms without), and the check took no less time.
void forReading(const Connection& db)
{
    sqlite3_exec(db.handle(), "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
}

// What the connections share while they check.
struct Shared {
    QList<Part> parts;
    qint64 expected = 1;                 // the steps of all parts together
    qint64 stepsPerTell = 1;             // how many between two reports
    const WorkThread::Report* report = nullptr;
    std::atomic<qsizetype> next{0};      // the first part no connection has taken yet
    std::atomic<qint64> steps{0};        // of all connections together
    std::atomic<bool> unsound{false};    // a part found something, or could not be run
    std::mutex mutex;                    // one report at a time; the error
    QString error;                       // a connection that could not be opened, told
};

constexpr int kStepsPerCall = 1000;

// One connection's work: parts, one after the other, until none is left or
// one has found the file unsound. The progress is the steps of all
// connections against those they are expected to take, short of the end until
// the check has ended, told by whichever connection takes it a thousandth
// further, one at a time.
void checkParts(const QString& file, Shared& shared)
{
    try {
        const Connection db(file);
        forReading(db);
        sqlite3_progress_handler(
            db.handle(), kStepsPerCall,
            [](void* p) {
                auto* s = static_cast<Shared*>(p);
                const qint64 before = s->steps.fetch_add(kStepsPerCall);
                if ((before + kStepsPerCall) / s->stepsPerTell != before / s->stepsPerTell) {
                    const std::lock_guard lock(s->mutex);
                    (*s->report)(qMin<qint64>(s->steps, s->expected - 1), s->expected);
                }
                // The others stop once the answer is known.
                return s->unsound ? 1 : 0;
            },
            &shared);
        for (qsizetype i; !shared.unsound && (i = shared.next++) < shared.parts.size();)
            if (db.first(shared.parts[i].sql) != "ok")
                shared.unsound = true;
    } catch (const DbError& e) {
        const std::lock_guard lock(shared.mutex);
        shared.error = e.message();
        shared.unsound = true;
    }
}
}

bool Passes(const QString& file, const WorkThread::Report& report, int connections)
{
    // Held open until the check has ended: the log of the file is read into
    // its index once, and written back only when the last connection goes.
    const Connection db(file);
    forReading(db);
    Shared shared;
    shared.parts = partsOf(db);
    if (shared.parts.isEmpty()) {
        report(1, 1);
        return false;
    }
    for (const Part& part : shared.parts)
        shared.expected += part.expected;
    shared.stepsPerTell = qMax<qint64>(kStepsPerCall, shared.expected / 1000);
    shared.report = &report;
    if (connections <= 0)
        connections = QThread::idealThreadCount();
    connections = int(std::clamp<qsizetype>(connections, 1, shared.parts.size()));
    {
        // The others each on a thread of their own, this thread's one here;
        // every one is waited for.
        std::vector<std::thread> others;
        const auto waitForOthers = qScopeGuard([&] {
            for (std::thread& t : others)
                t.join();
        });
        for (int i = 1; i < connections; ++i) {
            try {
                others.emplace_back(checkParts, file, std::ref(shared));
            } catch (const std::system_error&) {
                break;   // as many as the system gives
            }
        }
        checkParts(file, shared);
    }
    if (!shared.error.isEmpty())
        throw DbError(shared.error);
    report(shared.expected, shared.expected);
    return !shared.unsound;
}
}
