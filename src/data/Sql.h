#pragma once
// Statements with bound values on the program's two connections. Every value a
// user typed goes in as a parameter; a statement that fails throws DbError,
// which the transaction frame of the data module catches, shows and rolls back.
//
// exec() prepares its statement afresh and hands the query to the caller, who
// may read it at leisure. run(), rows(), row(), scalar(), count() and exists() read
// what they need at once, so their statements are kept prepared per connection
// and reused for the next call with the same text: a document save runs the
// same few statements hundreds of times, and parsing them again each time cost
// more than writing the rows. The texts are the program's own (values are
// always bound), so the kept statements stay few. Qt's driver prepares and owns
// a kept statement; its values are bound and its rows read through SQLite
// itself, as the driver would bind and read them, at a fraction of the cost.
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }
private:
    QString message_;
};

namespace Sql {
inline const QString Main = QStringLiteral("ADOC1");
inline const QString Scratch = QStringLiteral("ADOC2");

// Runs a statement with positional (?) or named (:name, in order) parameters.
QSqlQuery exec(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// Runs a statement through the kept prepared statement of its text; returns the rows affected.
int run(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// Every row's values (kept statement), for the few rows a document reads.
QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// The values of the first row (kept statement); empty when there is no row.
QVariantList row(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// First column of the first row; an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// Number of rows a select returns (the first column of "select count(*) ...").
qint64 count(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
bool exists(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// A text as the tables hold it: every text column is NOT NULL, and '' means "none".
inline QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
// A name read from a database (a table's, an index's), as SQL takes it for an
// identifier whatever it holds.
inline QString quotedName(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }
// Rows affected by the last exec of q.
inline int affected(const QSqlQuery& q) { return q.numRowsAffected(); }

// Rows of values as one JSON array of arrays ([["华为", 3], …]), to bind as a
// single value and read with json_each (`value ->> 0`, `key` for the row's
// place): a statement over a list keeps one short text and binds one value
// however long the list, where each value bound through the driver costs more
// than the row it finds. Whole numbers go in as numbers, everything else as text.
QString jsonRows(const QList<QVariantList>& rows);

// What a connection has seen written to its database: the rows it changed
// itself and the transactions other connections (of this process or another)
// committed. Two equal stamps of one connection mean nothing was written in
// between. Taking a stamp reads the database, so inside a transaction it is that
// of the rows the transaction sees.
struct WriteStamp {
    quint64 opening = 0;        // which opening of the connection (0: none)
    const void* handle = nullptr;
    qint64 changes = -1;        // rows this connection changed since it opened
    qint64 version = -1;        // PRAGMA data_version: moves with others' commits
    bool operator==(const WriteStamp& o) const
    {
        return opening != 0 && opening == o.opening && handle == o.handle && changes == o.changes &&
               version == o.version;
    }
};
WriteStamp writeStamp(const QString& connection = Main);

// SQLite's own handles behind Qt's driver, for what the driver does not reach
// (reading a statement's values directly, a connection's counters and cache);
// null where there is none (a connection closed, another driver).
sqlite3* connectionHandle(const QString& connection);
sqlite3* connectionHandle(const QSqlDatabase& db);
sqlite3_stmt* statementHandle(const QSqlQuery& q);

// The books' rule for the same serial (SerialKey) in SQL: serial_key(text), a
// function of every SQLite connection this program opens, whoever opens it
// (registered with SQLite before the first one opens). The indexes of the
// serials in stock and of the sold serials are built on it, so that a look-up
// by the rule ("serial_key(ch) = ?", the key bound) reads an index. A program
// without it (a plain sqlite3 shell) reads those tables as they are, but its
// writes to them fail with "unknown function: serial_key()", and so do its
// "pragma integrity_check" and "vacuum" (README: checking the books outside the
// program).
QString SerialKeyOf(const QString& column);
// Registers serial_key(), serial_key_contains() and fen() on a connection of SQLite's
// own; SQLite's result code. Every connection has them from its opening
// already; work that reads the books on connections of its own and cannot do
// without them (a check of their indexes) registers them all the same, to
// hold in whatever program it runs.
int AddFunctions(sqlite3* db);
// A condition on a serial column that holds a part of a serial: the column's key
// contains the key of the part, bound to its "?" (SerialKey of what was typed):
// serial_key_contains(column, ?), the same as instr(serial_key(column), ?) > 0.
// Every character of the part is itself, % and _ too.
QString SerialPartOf(const QString& column);
// An amount as it changed hands, in SQL: fen(amount), the amount to the fen as
// Money::fen makes it, a function of every connection as serial_key() is (no
// index or view is built on it). Older books kept some amounts with a fraction
// of a fen, which were shown and paid to the fen: a sum of fen(amount) adds up
// what was paid, as the rows show it.
QString FenOf(const QString& amount);

// Drops the kept statements of a connection (all connections when empty); the
// data module calls it whenever a connection closes or opens.
void forgetStatements(const QString& connection = {});
// How many statements are kept for the connection (for tests).
int keptStatements(const QString& connection = Main);
}
