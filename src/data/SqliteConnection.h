#pragma once
// A connection of SQLite's own to a database file, for work on the books'
// files that runs on a thread of its own (a copy, the check of a restore's
// copy): opened with the program's busy timeout, closed with the scope, and
// whose failures are told in the shop's words, naming a file.
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

struct sqlite3;

// What SQLite said, in the form the shop's messages are made from.
QSqlError SqliteError(int code, const char* text);

// Tells what SQLite said, with the errno of the system call that failed
// (sqlite3_system_errno of the connection).
using SqliteTold = std::function<QString(const QSqlError&, int systemError)>;
// Told naming file (DatabaseErrorText).
SqliteTold SqliteNaming(const QString& file);

class SqliteConnection {
public:
    // Throws DbError, told by `told`, when the file cannot be opened. vfs:
    // the name of the VFS it is opened through (null: SQLite's default).
    SqliteConnection(const QString& file, SqliteTold told, const char* vfs = nullptr);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs sql with text bound to its one parameter, when it has one; returns
    // the first column of the first row (null without a row). A failure is told
    // by told, when given, else by the connection's own.
    QVariant run(const char* sql, const QString& text = {}, const SqliteTold& told = {}) const;
    qint64 number(const char* sql) const { return run(sql).toLongLong(); }

    // Throws DbError for the failure rc. systemError: why the system call
    // failed, where the connection does not know it yet.
    [[noreturn]] void fail(int rc, const SqliteTold& told = {}, std::optional<int> systemError = {}) const;

private:
    sqlite3* db_ = nullptr;
    SqliteTold told_;
};
