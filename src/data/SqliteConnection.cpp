/*
 * Opens a database file through SQLite directly, runs single-value queries on it, and turns every
 * SQLite failure into a DbError whose text comes from a SqliteTold callback. The constructor
 * either keeps the open handle or closes it and throws. run() prepares, binds at most one text,
 * steps once and finalizes before any failure is reported. fail() reads the extended code, message
 * and system errno from the connection, so the message names the real cause rather than only the
 * bare result code.
 */
#include "SqliteConnection.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include <QFile>
#include <sqlite3.h>

QSqlError SqliteError(int code, const char* text)
{
    return QSqlError(QStringLiteral("Unable to copy the database"), QString::fromUtf8(text), QSqlError::StatementError,
                     QString::number(code));
}

SqliteTold SqliteNaming(const QString& file)
{
    return [file](const QSqlError& e, int systemError) { return DatabaseErrorText(e, file, systemError); };
}

SqliteConnection::SqliteConnection(const QString& file, SqliteTold told, const char* vfs) : told_(std::move(told))
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   vfs);
    if (rc != SQLITE_OK) {
        // SQLite gives a handle, to tell why, even when it cannot open the file.
        const QString text =
            told_(SqliteError(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                  db ? sqlite3_system_errno(db) : 0);
        // The failed handle is still closed here, so a file that cannot be opened leaks nothing
        // before the throw.
        sqlite3_close(db);
        throw DbError(text);
    }
    db_ = db;
    // As long as the program's own connection waits for a lock.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

// sqlite3_close_v2 takes a null handle harmlessly and defers the close while any statement is
// still unfinalized.
SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

QVariant SqliteConnection::run(const char* sql, const QString& text, const SqliteTold& told) const
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK && sqlite3_bind_parameter_count(stmt) > 0) {
        const QByteArray utf8 = text.toUtf8();
        rc = sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    QVariant value;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // An integer column comes back as qint64 and every other type as its text; for
            // example, a count of 42 gives QVariant(qint64(42)).
            value = sqlite3_column_type(stmt, 0) == SQLITE_INTEGER
                        ? QVariant(sqlite3_column_int64(stmt, 0))
                        : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
            // Only the first row is read, and the code is set so that a row is not taken as a
            // failure below.
            rc = SQLITE_DONE;
        }
    }
    // Finalizing comes before the check, so the statement is freed even when fail() throws.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        fail(rc, told);
    return value;
}

void SqliteConnection::fail(int rc, const SqliteTold& told, std::optional<int> systemError) const
{
    // db_ is set on every constructed connection, so the extended code and message come from the
    // handle.
    const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    if (!systemError)
        systemError = db_ ? sqlite3_system_errno(db_) : 0;
    throw DbError((told ? told : told_)(SqliteError(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)), *systemError));
}
