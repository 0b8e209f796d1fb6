#include "DocumentNumbers.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QList>

namespace {
const QList<DocumentNumberKind>& kinds()
{
    static const QList<DocumentNumberKind> k = {
        {"RK", "rkd", "rkid"},        {"FK", "ghsyfkinfo", "fkid"}, {"TH", "thd", "thid"},
        {"TK", "ghsytkinfo", "tkid"}, {"XS", "xsd", "xsid"},        {"SK", "khyskinfo", "skid"},
        {"TS", "xsthd", "tsid"},      {"FK", "khyfkinfo", "fkid"},  {"DB", "dbd", "dbid"},
        {"PD", "pdd", "pddh"},        {"WX", "wxd", "wxdh"},        {"GJB", "ghsjbd", "jbid"},
        {"GFL", "ghsfld", "flid"},    {"KJB", "khjbd", "jbid"},     {"KFL", "khfld", "flid"},
    };
    return k;
}

const DocumentNumberKind& kindOfPrefix(const QString& prefix)
{
    for (const DocumentNumberKind& k : kinds())
        if (k.prefix == prefix)
            return k;
    throw DbError(QStringLiteral("未知的单据编号前缀：") + prefix);
}
}

const DocumentNumberKind& DocumentNumberKindOf(const QString& prefix, const QString& table, const QString& column)
{
    for (const DocumentNumberKind& k : kinds())
        if (k.prefix == prefix && k.table.compare(table, Qt::CaseInsensitive) == 0 &&
            k.column.compare(column, Qt::CaseInsensitive) == 0)
            return k;
    throw DbError(QStringLiteral("未知的单据编号：") + prefix + u' ' + table + u'.' + column);
}

QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& column, const QDate& date)
{
    const DocumentNumberKind& k = DocumentNumberKindOf(prefix, table, column);
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    // A range on the key keeps the count on the key's index: every number of the
    // day lies between prefix+day and prefix+(day + 1).
    const QString next = QString::number(day.toLongLong() + 1);
    const qint64 n = Sql::count(QStringLiteral("select count(*) from ") + k.table + QStringLiteral(" where ") +
                                    k.column + QStringLiteral(" >= ? and ") + k.column + QStringLiteral(" < ?"),
                                {k.prefix + day, k.prefix + next});
    if (n == 0)
        return k.prefix + day + QStringLiteral("0001");
    const qint64 counter =
        Sql::scalar(QStringLiteral("select ") + k.counter() + QStringLiteral(" from baseset limit 1")).toLongLong();
    return k.prefix + QString::number(counter + 1);
}

QString FreeDocumentNumber(const QString& prefix, const QString& table, const QString& column, const QString& number)
{
    const DocumentNumberKind& k = DocumentNumberKindOf(prefix, table, column);
    const QString sql = QStringLiteral("select count(*) from ") + k.table + QStringLiteral(" where ") + k.column +
                        QStringLiteral(" = ?");
    QString n = number;
    // Raised until free: a number taken twice over (two windows saved meanwhile)
    // must not end the save on the key.
    while (Sql::count(sql, {n}) > 0)
        n = RaisedDocumentNumber(k.prefix, n);
    return n;
}

qint64 DocumentNumberDigits(const QString& prefix, const QString& number)
{
    bool ok = false;
    const qint64 v = Substring(number, prefix.size() + 1, 12).toLongLong(&ok);
    return ok ? v : 0;
}

QString RaisedDocumentNumber(const QString& prefix, const QString& number)
{
    return prefix + QString::number(DocumentNumberDigits(prefix, number) + 1);
}

void CommitDocumentNumber(const QString& prefix, const QString& number)
{
    const DocumentNumberKind& k = kindOfPrefix(prefix);
    Sql::exec(QStringLiteral("update baseset set ") + k.counter() + QStringLiteral("=?"),
              {DocumentNumberDigits(k.prefix, number)});
}

void CommitDocumentNumbers(const QString& prefix, const QString& number, const QString& secondPrefix,
                           const QString& secondNumber)
{
    const DocumentNumberKind& a = kindOfPrefix(prefix);
    const DocumentNumberKind& b = kindOfPrefix(secondPrefix);
    Sql::exec(QStringLiteral("update baseset set ") + a.counter() + QStringLiteral("=?,") + b.counter() +
                  QStringLiteral("=?"),
              {DocumentNumberDigits(a.prefix, number), DocumentNumberDigits(b.prefix, secondNumber)});
}

void RaiseDocumentCounter(const QString& prefix, const QString& number)
{
    const QString counter = kindOfPrefix(prefix).counter();
    const qint64 digits = DocumentNumberDigits(prefix, number);
    Sql::exec(QStringLiteral("update baseset set ") + counter + QStringLiteral(" = case when ") + counter +
                  QStringLiteral(" < ? then ? else ") + counter + QStringLiteral(" end"),
              {digits, digits});
}

void RaiseDocumentCounters(const QString& prefix, const QString& number, const QString& secondPrefix,
                           const QString& secondNumber)
{
    const DocumentNumberKind& a = kindOfPrefix(prefix);
    const DocumentNumberKind& b = kindOfPrefix(secondPrefix);
    const auto raised = [](const QString& counter) {
        return counter + QStringLiteral(" = case when ") + counter + QStringLiteral(" < ? then ? else ") + counter +
               QStringLiteral(" end");
    };
    const qint64 first = DocumentNumberDigits(a.prefix, number), second = DocumentNumberDigits(b.prefix, secondNumber);
    Sql::exec(QStringLiteral("update baseset set ") + raised(a.counter()) + QStringLiteral(", ") + raised(b.counter()),
              {first, first, second, second});
}
