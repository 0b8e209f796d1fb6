#include "DatabaseCopy.h"
#include "DatabaseErrorText.h"
#include "Sql.h"
#include "StopPoint.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <sqlite3.h>

namespace DatabaseCopy {
namespace {
// What SQLite said, in the form the shop's messages are made from.
QSqlError errorOf(int code, const char* text)
{
    return QSqlError(QStringLiteral("Unable to copy the database"), QString::fromUtf8(text), QSqlError::StatementError,
                     QString::number(code));
}

// One connection of SQLite's own to file, closed with the scope. Failures on
// it are told by `told` (which file, in which words).
class Connection {
public:
    using Told = std::function<QString(const QSqlError&)>;
    Connection(const QString& file, Told told) : told_(std::move(told))
    {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite gives a handle, to tell why, even when it cannot open the file.
            const QString text =
                told_(errorOf(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
            sqlite3_close(db);
            throw DbError(text);
        }
        db_ = db;
        // As long as the program's own connection waits for a lock.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs sql with text bound to its one parameter, when it has one; returns
    // the first column of the first row (0 without a row). A failure is told
    // by told, when given.
    qint64 run(const char* sql, const QString& text = {}, const Told& told = {}) const
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK && sqlite3_bind_parameter_count(stmt) > 0) {
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        qint64 value = 0;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                value = sqlite3_column_int64(stmt, 0);
                rc = SQLITE_DONE;
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            fail(rc, told);
        return value;
    }

    [[noreturn]] void fail(int rc, const Told& told = {}) const
    {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        throw DbError((told ? told : told_)(errorOf(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc))));
    }

private:
    sqlite3* db_ = nullptr;
    Told told_;
};

// The books' write lock, held from its making to the end of the scope (a
// transaction that writes nothing and is rolled back).
class WriteLock : public Connection {
public:
    WriteLock(const QString& source, const Told& told) : Connection(source, told) { run("BEGIN IMMEDIATE"); }
};

Connection::Told naming(const QString& file)
{
    return [file](const QSqlError& e) { return DatabaseErrorText(e, file); };
}

Connection::Told copying(const QString& source, const QString& shownAs)
{
    return [source, shownAs](const QSqlError& e) { return CopyErrorText(e, source, shownAs); };
}
}

void Backup(const QString& source, const QString& copy, const QString& shownAs, const WorkThread::Report& report)
{
    const WriteLock lock(source, naming(source));
    const Connection from(source, naming(source));
    {
        const Connection to(copy, copying(source, shownAs));
        sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
        if (!backup)
            to.fail(SQLITE_ERROR);
        const qint64 pages = from.run("PRAGMA page_count");
        const int step = int(qMax<qint64>(1, pages / 100));
        int rc = SQLITE_OK;
        while (rc == SQLITE_OK) {
            rc = sqlite3_backup_step(backup, step);
            report(sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup), sqlite3_backup_pagecount(backup));
            StopPoint::reach("copy: a step written");
        }
        // finish gives the step's error to the copy's connection, where fail reads it.
        const int finished = sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE || finished != SQLITE_OK)
            to.fail(rc != SQLITE_DONE ? rc : finished);
        // The copy carries the books' mark of the write-ahead log: a copy kept
        // apart reads as one file, as a copy made by VACUUM INTO does.
        to.run("PRAGMA journal_mode=DELETE");
    }
}

void Compact(const QString& source, const QString& copy, const QString& shownAs, const WorkThread::Report& report)
{
    const WriteLock lock(source, naming(source));
    const Connection from(source, naming(source));
    struct Progress {
        QString copy;
        qint64 expected;
        const WorkThread::Report* report;
    } progress{copy,
               (from.run("PRAGMA page_count") - from.run("PRAGMA freelist_count")) * from.run("PRAGMA page_size"),
               &report};
    // The copy grows as VACUUM INTO writes it, up to about the pages in use.
    sqlite3_progress_handler(
        from.handle(), 1000,
        [](void* p) {
            const auto* s = static_cast<const Progress*>(p);
            (*s->report)(qMin(QFileInfo(s->copy).size(), s->expected - 1), s->expected);
            return 0;
        },
        &progress);
    from.run("VACUUM INTO ?", copy, copying(source, shownAs));
    report(progress.expected, progress.expected);
}
}
