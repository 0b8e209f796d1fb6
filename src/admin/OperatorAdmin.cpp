/*
 * Reads and writes the operator table through Sql::exec, with every name bound as a parameter.
 * Passwords are hashed on the way in, and CheckPassword and UpgradeLegacyPassword read the stored
 * form through storedPassword and verify it with the program's password key. The upgrade rewrites
 * an older-form password through SetPassword. The rights follow RightColumns(): its names go into
 * the statement text, and its order is the order of the vectors returned and accepted.
 */
#include "OperatorAdmin.h"
#include "DataFolder.h"
#include "DatabaseSetup.h"
#include "EntryOrder.h"
#include "PasswordCipher.h"
#include "Sql.h"
#include <QSqlQuery>
#include <stdexcept>

namespace {
QString hashed(const QString& password)
{
    try {
        return HashPassword(password);
    } catch (const std::runtime_error& e) {
        // A hashing failure is turned into DbError, so callers need catch only DbError; the
        // message is read in the local 8-bit encoding.
        throw DbError(QString::fromLocal8Bit(e.what()));
    }
}

// The stored form of the operator's password; false when there is no such row.
bool storedPassword(const QString& name, QString& stored)
{
    QSqlQuery q = Sql::exec(QStringLiteral("select pass from operator where czy=?"), {name});
    if (!q.next())
        return false;
    stored = q.value(0).toString();
    return true;
}
}

QStringList OperatorAdmin::Names()
{
    QStringList out;
    QSqlQuery q = Sql::exec(Sql::InEntryOrder(QStringLiteral("select czy from operator")));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool OperatorAdmin::Exists(const QString& name)
{
    return Sql::exists(QStringLiteral("select czy from operator where czy=?"), {name});
}

void OperatorAdmin::Add(const QString& name, const QString& password)
{
    Sql::exec(QStringLiteral("insert into operator (czy, pass) values (?, ?)"), {name, hashed(password)});
}

void OperatorAdmin::Remove(const QString& name)
{
    Sql::exec(QStringLiteral("delete from operator where czy=?"), {name});
}

QVector<bool> OperatorAdmin::Rights(const QString& name)
{
    const QStringList& cols = RightColumns();
    QVector<bool> out(cols.size(), false);
    // With columns a and b this gives "select a,b from operator where czy=?".
    QSqlQuery q = Sql::exec(QStringLiteral("select ") + cols.join(u',') +
                                QStringLiteral(" from operator where czy=?"),
                            {name});
    if (q.next())
        for (int i = 0; i < cols.size(); ++i)
            out[i] = !q.value(i).isNull() && q.value(i).toInt() != 0;
    return out;
}

void OperatorAdmin::SetRights(const QString& name, const QVector<bool>& rights)
{
    const QStringList& cols = RightColumns();
    // A vector of the wrong length would put rights onto the wrong columns, so it is refused
    // before anything is written.
    if (rights.size() != cols.size())
        throw DbError(QStringLiteral("权限数目不对，未保存。"));
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < cols.size(); ++i) {
        sets << cols[i] + QStringLiteral("=?");
        params << (rights[i] ? 1 : 0);
    }
    // The name goes last because the where clause's placeholder comes after every set placeholder.
    params << name;
    // An unknown name matches no row, so nothing is changed.
    Sql::exec(QStringLiteral("update operator set ") + sets.join(u',') + QStringLiteral(" where czy=?"), params);
}

bool OperatorAdmin::CheckPassword(const QString& name, const QString& typed)
{
    QString stored;
    if (!storedPassword(name, stored))
        return false;
    return VerifyPassword(stored, typed, AppSettings::passwordKey().toUtf8());
}

void OperatorAdmin::SetPassword(const QString& name, const QString& password)
{
    Sql::exec(QStringLiteral("update operator set pass=? where czy=?"), {hashed(password), name});
}

bool OperatorAdmin::UpgradeLegacyPassword(const QString& name, const QString& typed)
{
    QString stored;
    if (!storedPassword(name, stored))
        return false;
    const QString kept = TrimPassword(stored);
    // An empty stored password, or one already in hash form, is left alone; only a non-empty value
    // in the older form can be rewritten.
    if (kept.isEmpty() || IsPasswordHash(kept))
        return false;
    // The check uses the stored form as it is, not the trimmed one, so the password is rewritten
    // only when the typed text matches it.
    if (!VerifyPassword(stored, typed, AppSettings::passwordKey().toUtf8()))
        return false;
    // The password just typed is stored again, now hashed.
    SetPassword(name, typed);
    return true;
}
