/*
 * Reads and writes the settings row through SQL built from a fixed list of column names. Each name
 * a caller gives is matched case-insensitively and replaced by the list's own spelling before it
 * enters the statement text, so only listed columns reach a query, and an unknown name throws
 * DbError.
 */
#include "BaseSet.h"
#include "Sql.h"
#include <QStringList>

namespace BaseSet {
namespace {
const QStringList& fields()
{
    static const QStringList f = {
        "ver", "StartDate", "gs_name", "gs_fr", "gs_dh", "gs_dz", "BackPath", "LastBackDate",
        "LastRestoreDate", "IsPrintSell", "Sellxyinfo", "IsPrintRepair", "Repairxyinfo", "dk", "btl",
        "kzf", "ismoneybox", "printtitle", "printend1", "printend2", "RK_Max", "FK_Max", "TH_Max",
        "TK_Max", "XS_Max", "SK_Max", "TS_Max", "DB_Max", "PD_Max", "WX_Max", "GJB_Max", "GFL_Max",
        "KJB_Max", "KFL_Max"};
    return f;
}

QString canonical(const QString& field)
{
    for (const QString& f : fields())
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    throw DbError(QStringLiteral("baseset 中没有字段 ") + field);
}
}

bool isField(const QString& field)
{
    for (const QString& f : fields())
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant value(const QString& field)
{
    return Sql::scalar(QStringLiteral("select ") + canonical(field) + QStringLiteral(" from baseset limit 1"));
}

QString text(const QString& field) { return value(field).toString(); }

void setValues(const QVariantMap& values)
{
    // An empty map would build "update baseset set " with nothing after it, so it returns before
    // any SQL runs.
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    // Each "name=?" and its value are appended in the same pass, so placeholders and parameters
    // stay in step; with no where clause the update changes every row.
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << canonical(it.key()) + QStringLiteral("=?");
        params << it.value();
    }
    Sql::exec(QStringLiteral("update baseset set ") + sets.join(u','), params);
}
}
