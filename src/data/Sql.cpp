#include "Sql.h"
#include "DatabaseErrorText.h"
#include <QSqlDatabase>
#include <QSqlError>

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

QVariant scalar(const QString& sql, const QVariantList& params, const QString& connection)
{
    QSqlQuery q = exec(sql, params, connection);
    if (q.next())
        return q.value(0);
    return QVariant();
}

qint64 count(const QString& sql, const QVariantList& params, const QString& connection)
{
    return scalar(sql, params, connection).toLongLong();
}

bool exists(const QString& sql, const QVariantList& params, const QString& connection)
{
    QSqlQuery q = exec(sql, params, connection);
    return q.next();
}
}
