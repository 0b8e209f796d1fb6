#include "IntegrityCheck.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include "Sql.h"
#include <QFile>
#include <QSqlError>
#include <sqlite3.h>

namespace IntegrityCheck {
namespace {
// One connection of SQLite's own to file, closed with the scope; one that
// cannot be opened throws, naming the file.
class Connection {
public:
    explicit Connection(const QString& file)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite gives a handle, to tell why, even when it cannot open the file.
            const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
            const QString text = DatabaseErrorText(
                QSqlError(QStringLiteral("Unable to copy the database"),
                          QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)), QSqlError::StatementError,
                          QString::number(code)),
                file);
            sqlite3_close(db_);
            throw DbError(text);
        }
        // As long as the program's own connection waits for a lock.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};
}

bool Passes(const QString& file, const WorkThread::Report& report)
{
    const Connection db(file);
    // What the check goes through: every row of every table, looked up in
    // each of the table's indexes. Each table's largest rowid, found at once,
    // stands for its number of rows.
    qint64 lookups = 0;
    {
        sqlite3_stmt* tables = nullptr;
        if (sqlite3_prepare_v2(db.handle(),
                               "SELECT t.name, (SELECT count(*) FROM sqlite_schema i WHERE i.type = 'index' AND "
                               "i.tbl_name = t.name) FROM sqlite_schema t WHERE t.type = 'table'",
                               -1, &tables, nullptr) == SQLITE_OK) {
            while (sqlite3_step(tables) == SQLITE_ROW) {
                const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
                const QByteArray last = (QStringLiteral("SELECT max(rowid) FROM ") + Sql::quotedName(table)).toUtf8();
                sqlite3_stmt* rows = nullptr;
                if (sqlite3_prepare_v2(db.handle(), last.constData(), -1, &rows, nullptr) == SQLITE_OK &&
                    sqlite3_step(rows) == SQLITE_ROW)
                    lookups += sqlite3_column_int64(rows, 0) * (1 + sqlite3_column_int64(tables, 1));
                sqlite3_finalize(rows);
            }
        }
        sqlite3_finalize(tables);
    }
    // SQLite's machine takes about eight steps for each look-up (7.6 on the
    // five-year shop): the progress is its steps against those it is expected
    // to take, short of the end until the check has ended.
    constexpr qint64 kStepsPerLookup = 8;
    constexpr int kStepsPerCall = 1000;
    struct Progress {
        qint64 steps;
        qint64 expected;
        const WorkThread::Report* report;
    } progress{0, qMax<qint64>(1, lookups * kStepsPerLookup), &report};
    sqlite3_progress_handler(
        db.handle(), kStepsPerCall,
        [](void* p) {
            auto* s = static_cast<Progress*>(p);
            s->steps += kStepsPerCall;
            (*s->report)(qMin(s->steps, s->expected - 1), s->expected);
            return 0;
        },
        &progress);
    // Looking the rows up, the check goes back to the same pages of the
    // indexes again and again: 64 MB of them kept at hand take a third off
    // its time on the five-year shop (89 s to 63 s); more take nothing more.
    // A file that is no database fails here already: the check below says so.
    sqlite3_exec(db.handle(), "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_stmt* check = nullptr;
    const bool sound = sqlite3_prepare_v2(db.handle(), "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                       sqlite3_step(check) == SQLITE_ROW &&
                       qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
    report(progress.expected, progress.expected);
    return sound;
}
}
