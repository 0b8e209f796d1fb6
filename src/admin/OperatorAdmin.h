#pragma once
// The table `operator`: names, stored passwords and the 93 rights of each
// operator. Every name goes into the statements as a bound value; the right
// columns come from the program's own list. Failures throw DbError.
#include <QString>
#include <QStringList>
#include <QVector>

class OperatorAdmin {
public:
    static inline const QString Administrator = QStringLiteral("系统管理员");

    // Every operator's name, in the order the rows were added.
    static QStringList Names();
    static bool Exists(const QString& name);

    // A new operator with the password in hash form and no rights.
    static void Add(const QString& name, const QString& password);
    static void Remove(const QString& name);

    // The rights in the order of RightColumns(); all false when the row is missing.
    static QVector<bool> Rights(const QString& name);
    // Writes all 93 rights of the operator (rights in the order of RightColumns()).
    static void SetRights(const QString& name, const QVector<bool>& rights);

    // True when the operator's row exists and the typed password matches its
    // stored form (hash or older cipher). A missing row never matches, not
    // even an empty password.
    static bool CheckPassword(const QString& name, const QString& typed);
    // Stores the password in hash form.
    static void SetPassword(const QString& name, const QString& password);
    // After a successful login: a password still in the older cipher form is
    // stored again as a hash. Returns true when it was rewritten.
    static bool UpgradeLegacyPassword(const QString& name, const QString& typed);
};
