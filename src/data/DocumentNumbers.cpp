/*
 * Hands out and records document numbers for a fixed list of prefix, table and key column. A
 * proposal checks whether any table of the prefix holds a number for the day, using a range on the
 * key. It then starts at date plus 0001 or at the baseset counter plus one, and raises the number
 * by one until no table of the prefix carries it. A save calls FreeDocumentNumber inside its
 * transaction, then CommitDocumentNumber(s), whose update only moves the counter forward. Table
 * and column names spliced into SQL text always come from this list.
 */
#include "DocumentNumbers.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QList>
#include <algorithm>

namespace {
// Built once on first call. FK appears twice, so both payment tables share FK_Max, and every loop
// over kinds() must visit all entries of a prefix rather than stop at the first.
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

// The first entry of a prefix is enough where only the prefix and its counter are used; an unknown
// prefix throws before any SQL is built.
const DocumentNumberKind& kindOfPrefix(const QString& prefix)
{
    for (const DocumentNumberKind& k : kinds())
        if (k.prefix == prefix)
            return k;
    throw DbError(QStringLiteral("未知的单据编号前缀：") + prefix);
}

// Whether a table of the prefix carries the number.
bool taken(const QString& prefix, const QString& number)
{
    for (const DocumentNumberKind& k : kinds())
        if (k.prefix == prefix &&
            Sql::exists(QStringLiteral("select 1 from ") + k.table + QStringLiteral(" where ") + k.column +
                            QStringLiteral(" = ?"),
                        {number}))
            return true;
    return false;
}

// For example, with "RK202601200001" taken, RaisedDocumentNumber gives "RK202601200002", which is
// checked again against every RK table.
QString raisedUntilFree(const QString& prefix, const QString& number)
{
    QString n = number;
    while (taken(prefix, n))
        n = RaisedDocumentNumber(prefix, n);
    return n;
}

// "update baseset set X = case when X < ? then ? else X end": the counter only moves forward.
QString raisedCounter(const DocumentNumberKind& k)
{
    const QString c = k.counter();
    return c + QStringLiteral(" = case when ") + c + QStringLiteral(" < ? then ? else ") + c + QStringLiteral(" end");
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
    const DocumentNumberKind& kind = DocumentNumberKindOf(prefix, table, column);
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    // A range on the key keeps the count on the key's index: every number of the
    // day lies between prefix+day and prefix+(day + 1).
    const QString next = QString::number(day.toLongLong() + 1);
    bool dayHasNumbers = false;
    for (const DocumentNumberKind& k : kinds())
        if (k.prefix == kind.prefix &&
            Sql::exists(QStringLiteral("select 1 from ") + k.table + QStringLiteral(" where ") + k.column +
                            QStringLiteral(" >= ? and ") + k.column + QStringLiteral(" < ?"),
                        {k.prefix + day, k.prefix + next}))
            dayHasNumbers = true;
    if (!dayHasNumbers)
        return raisedUntilFree(kind.prefix, kind.prefix + day + QStringLiteral("0001"));
    // The counter holds the twelve digits of the highest committed number, so 202601200007 yields
    // "RK202601200008".
    const qint64 counter =
        Sql::scalar(QStringLiteral("select ") + kind.counter() + QStringLiteral(" from baseset limit 1")).toLongLong();
    return raisedUntilFree(kind.prefix, kind.prefix + QString::number(counter + 1));
}

QString FollowingDocumentNumber(const QString& prefix, const QString& number)
{
    const DocumentNumberKind& k = kindOfPrefix(prefix);
    return raisedUntilFree(k.prefix, RaisedDocumentNumber(k.prefix, number));
}

QString FreeDocumentNumber(const QString& prefix, const QString& table, const QString& column, const QString& number)
{
    // Raised until free: a number taken meanwhile (another window saved, or the
    // other table of a shared counter carries it) must not end the save on the key.
    return raisedUntilFree(DocumentNumberKindOf(prefix, table, column).prefix, number);
}

qint64 DocumentNumberDigits(const QString& prefix, const QString& number)
{
    bool ok = false;
    const qint64 v = Substring(number, prefix.size() + 1, 12).toLongLong(&ok);
    // Text that does not parse counts as 0, so RaisedDocumentNumber then yields the prefix
    // followed by "1".
    return ok ? v : 0;
}

QString RaisedDocumentNumber(const QString& prefix, const QString& number)
{
    return prefix + QString::number(DocumentNumberDigits(prefix, number) + 1);
}

void CommitDocumentNumber(const QString& prefix, const QString& number)
{
    const DocumentNumberKind& k = kindOfPrefix(prefix);
    const qint64 digits = DocumentNumberDigits(k.prefix, number);
    // The digits are bound twice, once for the comparison and once as the new value, so a number
    // below the counter leaves it unchanged.
    Sql::run(QStringLiteral("update baseset set ") + raisedCounter(k), {digits, digits});
}

void CommitDocumentNumbers(const QString& prefix, const QString& number, const QString& secondPrefix,
                           const QString& secondNumber)
{
    const DocumentNumberKind& a = kindOfPrefix(prefix);
    const DocumentNumberKind& b = kindOfPrefix(secondPrefix);
    const qint64 first = DocumentNumberDigits(a.prefix, number), second = DocumentNumberDigits(b.prefix, secondNumber);
    // With one prefix, two raisedCounter clauses would assign the same column twice in one update
    // and only one would count; taking the higher number keeps a single assignment.
    if (a.prefix == b.prefix) {
        // One counter for both numbers: the higher one counts.
        const qint64 high = std::max(first, second);
        Sql::run(QStringLiteral("update baseset set ") + raisedCounter(a), {high, high});
        return;
    }
    // The four values bind in the order of the two case expressions: the first pair belongs to
    // prefix, the second to secondPrefix.
    Sql::run(QStringLiteral("update baseset set ") + raisedCounter(a) + QStringLiteral(", ") + raisedCounter(b),
              {first, first, second, second});
}
