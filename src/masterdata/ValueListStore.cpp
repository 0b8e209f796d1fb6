/*
 * Maps each kind of list to its table, its column and its caption. It builds the statements for
 * listing, duplicate checks, insert, rename and delete from those names. Names are spliced in with
 * arg; values are always bound as parameters.
 */
#include "ValueListStore.h"
#include "Sql.h"

QString ValueListStore::table(Kind k)
{
    switch (k) {
    case Colours: return QStringLiteral("ys");
    case Units: return QStringLiteral("jldw");
    case FaultTypes: return QStringLiteral("wxgzlx");
    }
    // A Kind value outside the enum falls through to a null string.
    return QString();
}

QString ValueListStore::column(Kind k)
{
    switch (k) {
    case Colours: return QStringLiteral("ys");
    case Units: return QStringLiteral("dwmc");
    case FaultTypes: return QStringLiteral("gzmc");
    }
    return QString();
}

QString ValueListStore::label(Kind k)
{
    switch (k) {
    case Colours: return QStringLiteral("颜色名称");
    case Units: return QStringLiteral("单位名称");
    case FaultTypes: return QStringLiteral("故障名称");
    }
    return QString();
}

QString ValueListStore::listSql(Kind k) { return QStringLiteral("select * from ") + table(k); }

bool ValueListStore::taken(Kind k, const QString& value, const QString& except)
{
    const QString c = column(k);
    // A null except means adding, so any row holding the value counts.
    if (except.isNull())
        return Sql::count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(table(k), c), {value}) > 0;
    // When modifying, the row still holding the old value is left out. For example, modifying "红"
    // and keeping "红" gives value = '红' and value <> '红'; that matches nothing, so the value is
    // not taken.
    return Sql::count(QStringLiteral("select count(*) from %1 where %2 = ? and %2 <> ?").arg(table(k), c),
                      {value, except}) > 0;
}

void ValueListStore::add(Kind k, const QString& value)
{
    Sql::exec(QStringLiteral("insert into %1 (%2) values (?)").arg(table(k), column(k)), {value});
}

void ValueListStore::change(Kind k, const QString& oldValue, const QString& value)
{
    // Every row holding oldValue is rewritten to value.
    Sql::exec(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(table(k), column(k)), {value, oldValue});
}

void ValueListStore::remove(Kind k, const QString& value)
{
    Sql::exec(QStringLiteral("delete from %1 where %2 = ?").arg(table(k), column(k)), {value});
}
