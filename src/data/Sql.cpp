#include "Sql.h"
#include "DatabaseErrorText.h"
#include "Money.h"
#include "TextUtil.h"
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>
#include <span>
#include <string_view>

namespace {
// The kept statements of one connection, valid for the driver they were prepared on.
struct Kept {
    QPointer<QSqlDriver> driver;
    QHash<QString, QSqlQuery> statements;
};

// Never destroyed: the queries must not outlive their driver at program exit.
QHash<QString, Kept>& kept()
{
    static auto* k = new QHash<QString, Kept>;
    return *k;
}

// SerialKey of a text as the database holds it (UTF-8). A search for part of a
// serial keys every serial line of the journal, nearly all of them plain ASCII:
// those are keyed here in the database's own encoding, as SerialKey keys them
// (blanks and control characters trimmed, A to Z folded), into the buffer
// given, without a conversion to and from Qt's text and without an allocation;
// any other text goes through SerialKey into `other`.
std::string_view keyOf(const unsigned char* text, int size, std::span<char, 512> buffer, QByteArray& other)
{
    auto blank = [](unsigned char c) { return c <= 0x20 || c == 0x7F; };
    int from = 0, to = size;
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    char* key = buffer.data();
    if (to - from > int(buffer.size())) {
        other.resize(to - from);
        key = other.data();
    }
    for (int i = from; i < to; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x80) {
            other = SerialKey(QString::fromUtf8(reinterpret_cast<const char*>(text), size)).toUtf8();
            return {other.constData(), size_t(other.size())};
        }
        key[i - from] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return {key, size_t(to - from)};
}

// serial_key(text): SerialKey of the text; NULL stays NULL.
void serialKey(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(values[0]);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    char buffer[512];
    QByteArray other;
    const std::string_view key = keyOf(text, sqlite3_value_bytes(values[0]), buffer, other);
    sqlite3_result_text(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// serial_key_contains(text, part): whether serial_key(text) holds part (a key,
// SerialKey of what was typed) anywhere; NULL when either is NULL. The same as
// instr(serial_key(text), part) > 0, in one call: over the journal's serial
// lines that takes half the time of keying each line and searching the key.
void serialKeyContains(sqlite3_context* context, int, sqlite3_value** values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL || sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(values[0]);
    const int size = sqlite3_value_bytes(values[0]);
    const auto* part = sqlite3_value_text(values[1]);
    const int partSize = sqlite3_value_bytes(values[1]);
    if (!text || !part) {
        sqlite3_result_error_nomem(context);
        return;
    }
    char buffer[512];
    QByteArray other;
    const std::string_view key = keyOf(text, size, buffer, other);
    sqlite3_result_int(context,
                       key.find(std::string_view(reinterpret_cast<const char*>(part), size_t(partSize))) !=
                           std::string_view::npos);
}

// fen(amount): the amount as it changed hands, Money::fen of the amount as the
// books hold it (whole fen, halves away from zero); NULL stays NULL and a whole
// number of yuan stays as it is. Beyond what the books hold it fails, as Money does.
void fen(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_value* v = values[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL || type == SQLITE_INTEGER) {
        sqlite3_result_value(context, v);
        return;
    }
    try {
        Money m;
        if (type == SQLITE_FLOAT) {
            m = Money::fromDouble(sqlite3_value_double(v));
        } else {
            const auto* text = sqlite3_value_text(v);
            if (!text) {
                sqlite3_result_error_nomem(context);
                return;
            }
            m = Money::fromVariant(QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_value_bytes(v)));
        }
        sqlite3_result_double(context, m.fen().toDouble());
    } catch (const MoneyOverflow&) {
        const QByteArray message = MoneyOverflow::text().toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
}

int addFunctions(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    // Deterministic, so that an index may be built on them; innocuous, so that
    // the schema may use them whatever the connection trusts. Their keys follow
    // SerialKeyVersion(): the indexes built on serial_key() are built again
    // when that changes (DatabaseSetup).
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (const int rc = sqlite3_create_function_v2(db, "serial_key", 1, flags, nullptr, serialKey, nullptr, nullptr,
                                                  nullptr))
        return rc;
    if (const int rc = sqlite3_create_function_v2(db, "serial_key_contains", 2, flags, nullptr, serialKeyContains,
                                                  nullptr, nullptr, nullptr))
        return rc;
    return sqlite3_create_function_v2(db, "fen", 1, flags, nullptr, fen, nullptr, nullptr, nullptr);
}

// Before main(), so before any connection opens: SQLite runs it for each
// connection opened from then on, Qt's driver's included (it runs on the same
// SQLite), and a connection without the function could not write the tables
// whose indexes use it.
[[maybe_unused]] const int functionsRegistered =
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(addFunctions));

// Bumped whenever a connection opens or closes: a stamp taken before never
// equals one taken after, whatever the new connection's counters say.
quint64 openings = 1;

// More texts than the program has would mean texts built with values in them;
// starting afresh keeps memory bounded then.
constexpr int kMaxKept = 256;

// A statement is gone when its connection was closed since it was prepared
// (closing finalizes every statement of the connection).
bool finalized(const QSqlQuery& q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid())
        return true;
    if (qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<void* const*>(h.constData()) == nullptr;
    return false;
}

QSqlQuery& keptStatement(const QString& sql, const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    Kept& k = kept()[connection];
    if (k.driver != db.driver()) {
        k.statements.clear();
        k.driver = db.driver();
        ++openings;
    }
    auto it = k.statements.find(sql);
    if (it != k.statements.end()) {
        if (!finalized(it.value()))
            return it.value();
        ++openings;   // the connection was closed behind the data module's back
    }
    if (it == k.statements.end() && k.statements.size() >= kMaxKept)
        k.statements.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(ConnectionErrorText(q.lastError(), connection));
    return k.statements.insert(sql, q).value();
}

// A kept statement driven through SQLite's own functions. Qt's driver keeps
// owning it (and finalizes it when the connection closes), but binding,
// stepping and reading go straight to the statement: through the driver each
// run also builds the result's field list anew and copies every value twice,
// about 2,000 instructions a value, more than finding the row. What is bound
// and read is what the driver would bind and read: a QString as text (NULL when
// null), whole numbers, doubles, byte arrays; integers come back as qint64,
// reals as double, texts as QString, NULL as a null QString variant; errors
// carry the driver's words and SQLite's code.
class Direct {
public:
    Direct(sqlite3_stmt* stmt, const QString& connection) : stmt_(stmt), connection_(connection) {}
    ~Direct()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);   // the texts bound are gone after the call
    }

    // Whether the values bind here exactly as the driver binds them: as many as
    // the statement's places, of the types above. Others go through the driver.
    static bool takes(sqlite3_stmt* stmt, const QVariantList& params)
    {
        if (!stmt || sqlite3_bind_parameter_count(stmt) != params.size())
            return false;
        for (const QVariant& v : params)
            switch (v.typeId()) {
            case QMetaType::UnknownType:
            case QMetaType::QString:
            case QMetaType::Int:
            case QMetaType::Bool:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Double:
            case QMetaType::QByteArray:
                break;
            default:
                return false;
            }
        return true;
    }

    void exec(const QVariantList& params)
    {
        texts_.reserve(params.size());
        for (int i = 0; i < params.size(); ++i)
            if (const int rc = bind(i + 1, params[i]); rc != SQLITE_OK)
                fail("Unable to bind parameters", QSqlError::StatementError, rc);
        step();
        fresh_ = true;
    }
    bool next()
    {
        if (fresh_)
            fresh_ = false;
        else if (onRow_)
            step();
        return onRow_;
    }
    int columns() const { return sqlite3_column_count(stmt_); }
    int changes() const { return sqlite3_changes(sqlite3_db_handle(stmt_)); }
    QVariant value(int i) const
    {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, i));
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i));
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                     sqlite3_column_bytes(stmt_, i));
        }
    }

private:
    int bind(int at, const QVariant& v)
    {
        if (v.isNull())
            return sqlite3_bind_null(stmt_, at);
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString& s = *static_cast<const QString*>(v.constData());
            if (s.isNull())
                return sqlite3_bind_null(stmt_, at);
            // In the database's own encoding: a text bound as UTF-16 is converted
            // again wherever the statement compares it.
            texts_.append(s.toUtf8());
            return sqlite3_bind_text(stmt_, at, texts_.last().constData(), int(texts_.last().size()), SQLITE_STATIC);
        }
        case QMetaType::QByteArray: {
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            if (b.isNull())
                return sqlite3_bind_null(stmt_, at);
            return sqlite3_bind_blob(stmt_, at, b.constData(), int(b.size()), SQLITE_STATIC);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(stmt_, at, v.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(stmt_, at, v.toDouble());
        default:   // UInt, LongLong
            return sqlite3_bind_int64(stmt_, at, v.toLongLong());
        }
    }
    void step()
    {
        int rc = sqlite3_step(stmt_);
        onRow_ = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            return;
        if (rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT)
            rc = sqlite3_reset(stmt_);   // the specific message comes with the reset
        fail("Unable to fetch row", QSqlError::ConnectionError, rc);
    }
    [[noreturn]] void fail(const char* what, QSqlError::ErrorType type, int rc)
    {
        const QSqlError e(QCoreApplication::translate("QSQLiteResult", what),
                          QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(stmt_)))), type,
                          QString::number(rc));
        throw DbError(ConnectionErrorText(e, connection_));
    }

    sqlite3_stmt* stmt_;
    const QString& connection_;
    QList<QByteArray> texts_;   // the texts bound, alive until the statement is reset
    bool onRow_ = false, fresh_ = false;
};

// The same reading through the driver, for what Direct does not bind.
class ThroughDriver {
public:
    explicit ThroughDriver(QSqlQuery& q) : q_(q) {}
    ~ThroughDriver() { q_.finish(); }
    void exec(const QVariantList& params, const QString& connection)
    {
        for (int i = 0; i < params.size(); ++i)
            q_.bindValue(i, params[i]);
        if (!q_.exec())
            throw DbError(ConnectionErrorText(q_.lastError(), connection));
    }
    bool next() { return q_.next(); }
    int columns() const { return q_.record().count(); }
    int changes() const { return q_.numRowsAffected(); }
    QVariant value(int i) const { return q_.value(i); }

private:
    QSqlQuery& q_;
};

// Binds and runs the kept statement of sql and lets read take what it needs
// (read is called with Direct or ThroughDriver); the statement is reset
// afterwards, so it holds no read open between calls.
template <class Read>
auto withKept(const QString& sql, const QVariantList& params, const QString& connection, Read read)
{
    QSqlQuery& q = keptStatement(sql, connection);
    if (sqlite3_stmt* stmt = Sql::statementHandle(q); Direct::takes(stmt, params)) {
        Direct d(stmt, connection);
        d.exec(params);
        return read(d);
    }
    ThroughDriver d(q);
    d.exec(params, connection);
    return read(d);
}
}

namespace Sql {
QSqlQuery exec(const QString& sql, const QVariantList& params, const QString& connection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(ConnectionErrorText(q.lastError(), connection));
    for (const QVariant& v : params)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(ConnectionErrorText(q.lastError(), connection));
    return q;
}

int run(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection, [](auto& q) { return q.changes(); });
}

namespace {
template <class Query>
QVariantList valuesOf(const Query& q, int columns)
{
    QVariantList values;
    values.reserve(columns);
    for (int i = 0; i < columns; ++i)
        values << q.value(i);
    return values;
}
}

QList<QVariantList> rows(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection, [](auto& q) {
        QList<QVariantList> out;
        const int n = q.columns();
        while (q.next())
            out << valuesOf(q, n);
        return out;
    });
}

QVariantList row(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection,
                    [](auto& q) { return q.next() ? valuesOf(q, q.columns()) : QVariantList(); });
}

QVariant scalar(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection, [](auto& q) { return q.next() ? q.value(0) : QVariant(); });
}

qint64 count(const QString& sql, const QVariantList& params, const QString& connection)
{
    return scalar(sql, params, connection).toLongLong();
}

bool exists(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection, [](auto& q) { return q.next(); });
}

QString jsonRows(const QList<QVariantList>& rows)
{
    // Written out here rather than through QJsonDocument, which cost a
    // transfer's save about 0.7 M instructions more (an eighth of the bare writes).
    QString out;
    out.reserve(64 * rows.size() + 2);
    out += u'[';
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i)
            out += u',';
        out += u'[';
        for (qsizetype k = 0; k < rows[i].size(); ++k) {
            if (k)
                out += u',';
            const QVariant& v = rows[i][k];
            const int type = v.metaType().id();
            if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                type == QMetaType::ULongLong) {
                out += QString::number(v.toLongLong());
                continue;
            }
            // Plain runs of a text go in whole; quotes, backslashes and control
            // characters are escaped.
            const QString text = v.toString();
            out += u'"';
            qsizetype plain = 0;
            for (qsizetype c = 0; c < text.size(); ++c) {
                const char16_t ch = text[c].unicode();
                if (ch != u'"' && ch != u'\\' && ch >= 0x20)
                    continue;
                out += QStringView(text).mid(plain, c - plain);
                if (ch < 0x20)
                    out += QStringLiteral("\\u%1").arg(int(ch), 4, 16, QLatin1Char('0'));
                else
                    (out += u'\\') += QChar(ch);
                plain = c + 1;
            }
            out += QStringView(text).mid(plain);
            out += u'"';
        }
        out += u']';
    }
    out += u']';
    return out;
}

int AddFunctions(sqlite3* db) { return addFunctions(db, nullptr, nullptr); }

QString SerialKeyOf(const QString& column) { return QStringLiteral("serial_key(") + column + u')'; }

QString SerialPartOf(const QString& column) { return QStringLiteral("serial_key_contains(") + column + QStringLiteral(", ?)"); }

QString FenOf(const QString& amount) { return QStringLiteral("fen(") + amount + u')'; }

sqlite3* connectionHandle(const QString& connection)
{
    return connectionHandle(QSqlDatabase::database(connection, false));
}

sqlite3* connectionHandle(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(h.constData());
    return nullptr;
}

sqlite3_stmt* statementHandle(const QSqlQuery& q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(h.constData());
    return nullptr;
}

WriteStamp writeStamp(const QString& connection)
{
    sqlite3* handle = connectionHandle(connection);
    if (!handle)
        return {};
    WriteStamp s;
    s.version = scalar(QStringLiteral("pragma data_version"), {}, connection).toLongLong();
    s.opening = openings;   // after the statement, which notices a closing since the last stamp
    s.handle = handle;
    s.changes = sqlite3_total_changes64(handle);
    return s;
}

void forgetStatements(const QString& connection)
{
    ++openings;
    if (connection.isEmpty())
        kept().clear();
    else
        kept().remove(connection);
}

int keptStatements(const QString& connection)
{
    const auto it = kept().constFind(connection);
    return it == kept().constEnd() ? 0 : int(it->statements.size());
}
}
