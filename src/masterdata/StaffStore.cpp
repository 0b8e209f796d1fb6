/*
 * Reads and writes staff rows in ygxx through Sql helpers with bound values. modify() updates the
 * row found by its old number, then runs RenameCascade::renameStaff in the same DM->Transaction,
 * so the row and every copied name commit or fail together.
 */
#include "StaffStore.h"
#include "RenameCascade.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"

bool StaffStore::numberTaken(const QString& gh, const QString& exceptGh)
{
    // A null exceptGh, the default, checks every row; with exceptGh set, the row being modified is
    // left out, so keeping number 001 counts 0 rows for gh = 001 and gh <> 001.
    if (exceptGh.isNull())
        return Sql::count(QStringLiteral("select count(*) from ygxx where gh = ?"), {gh}) > 0;
    return Sql::count(QStringLiteral("select count(*) from ygxx where gh = ? and gh <> ?"), {gh, exceptGh}) > 0;
}

// Same rule for names: the modified staff member's own old name is never reported taken.
bool StaffStore::nameTaken(const QString& xm, const QString& exceptName)
{
    if (exceptName.isNull())
        return Sql::count(QStringLiteral("select count(*) from ygxx where xm = ?"), {xm}) > 0;
    return Sql::count(QStringLiteral("select count(*) from ygxx where xm = ? and xm <> ?"), {xm, exceptName}) > 0;
}

void StaffStore::add(const StaffRecord& s)
{
    Sql::exec(QStringLiteral("insert into ygxx (gh, xm, pyjm, xb, sfzh, zw, lxdh, zz, rzrq, jbgz, btgz) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {s.gh, s.xm, s.pyjm, s.xb, s.sfzh, s.zw, s.lxdh, s.zz, DateText(s.rzrq), s.jbgz.toVariant(),
               s.btgz.toVariant()});
}

void StaffStore::applyModify(const QString& oldGh, const QString& oldName, const StaffRecord& s)
{
    // The row is found by the old number, so the number itself can change in this statement.
    Sql::exec(QStringLiteral("update ygxx set gh = ?, xm = ?, pyjm = ?, xb = ?, sfzh = ?, zw = ?, lxdh = ?, zz = ?, "
                             "rzrq = ?, jbgz = ?, btgz = ? where gh = ?"),
              {s.gh, s.xm, s.pyjm, s.xb, s.sfzh, s.zw, s.lxdh, s.zz, DateText(s.rzrq), s.jbgz.toVariant(),
               s.btgz.toVariant(), oldGh});
    // Runs on every modification, also with an unchanged name; outside a transaction the row
    // update and the cascade would commit separately.
    RenameCascade::renameStaff(oldName, s.xm, s.gh, s.zw);
}

void StaffStore::modify(const QString& oldGh, const QString& oldName, const StaffRecord& s)
{
    DM->Transaction([&] { applyModify(oldGh, oldName, s); });
}

bool StaffStore::hasHandledBusiness(const QString& name)
{
    // Stops at the first of the three tables that names this person as jsr; limit 1 ends each
    // lookup at its first row.
    return Sql::exists(QStringLiteral("select 1 from spzhd where jsr = ? limit 1"), {name})
        || Sql::exists(QStringLiteral("select 1 from ghsjbfldtemp where jsr = ? limit 1"), {name})
        || Sql::exists(QStringLiteral("select 1 from khjbfldtemp where jsr = ? limit 1"), {name});
}

void StaffStore::remove(const QString& gh)
{
    // Deletes unconditionally; hasHandledBusiness is a separate check.
    Sql::exec(QStringLiteral("delete from ygxx where gh = ?"), {gh});
}
