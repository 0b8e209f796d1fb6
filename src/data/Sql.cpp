#include "Sql.h"
#include "DatabaseErrorText.h"
#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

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

// Binds and runs the kept statement of sql and lets read take what it needs;
// the statement is reset afterwards, so it holds no read open between calls.
template <class Read>
auto withKept(const QString& sql, const QVariantList& params, const QString& connection, Read read)
{
    QSqlQuery& q = keptStatement(sql, connection);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    struct Reset {
        QSqlQuery& q;
        ~Reset() { q.finish(); }
    } reset{q};
    if (!q.exec())
        throw DbError(ConnectionErrorText(q.lastError(), connection));
    return read(q);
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
    return withKept(sql, params, connection, [](QSqlQuery& q) { return q.numRowsAffected(); });
}

namespace {
QVariantList valuesOf(const QSqlQuery& q, int columns)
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
    return withKept(sql, params, connection, [](QSqlQuery& q) {
        QList<QVariantList> out;
        const int n = q.record().count();
        while (q.next())
            out << valuesOf(q, n);
        return out;
    });
}

QVariantList row(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection,
                    [](QSqlQuery& q) { return q.next() ? valuesOf(q, q.record().count()) : QVariantList(); });
}

QVariant scalar(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection, [](QSqlQuery& q) { return q.next() ? q.value(0) : QVariant(); });
}

qint64 count(const QString& sql, const QVariantList& params, const QString& connection)
{
    return scalar(sql, params, connection).toLongLong();
}

bool exists(const QString& sql, const QVariantList& params, const QString& connection)
{
    return withKept(sql, params, connection, [](QSqlQuery& q) { return q.next(); });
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

WriteStamp writeStamp(const QString& connection)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return {};
    sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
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
