#pragma once
// Where the shop's files live: the program's folder, or YLMOBILE_HOME when set.
#include <QString>
#include <QVariant>

namespace DataFolder {
QString path();                              // without trailing separator
QString file(const QString& name);           // path() + "/" + name
}

// Settings that are not shop data: the keys that read the older password form,
// the help and web-site addresses. Kept in ylmobile.ini in the data folder,
// readable by its owner only; written with their first values on first start.
namespace AppSettings {
QString passwordKey();        // reads passwords stored in the older cipher form
QString databasePassword();   // the old database password; SQLite files do not use it
QString webSite();            // the maker's web site; empty hides its menu item
QVariant value(const QString& key, const QVariant& def = {});
void ensureFile();            // writes the first values when the file is missing
}
