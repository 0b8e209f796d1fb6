#pragma once
// Where the shop's files live: the folder YLMOBILE_HOME names when it is
// set; else the program's own folder where it holds the books (as earlier
// versions kept them there); else the user's data folder, where Linux
// programs keep a user's data (userFolder).
#include <QString>
#include <QVariant>

namespace DataFolder {
QString path();                              // without trailing separator
// The user's data folder for the books: "ylmobile" in the user's data
// location (XDG_DATA_HOME, else ~/.local/share).
QString userFolder();
QString file(const QString& name);           // path() + "/" + name
// The folder with every link resolved, so that two names of one folder give
// one text; a part that does not exist yet is kept as written.
QString canonicalPath();
// True when the data folder is the program's own folder, which other users
// need to start the program.
bool isProgramFolder();
// Creates folder (with any missing parents) and makes it readable by its owner
// only. False when it cannot be created.
bool makePrivateFolder(const QString& folder);
}

// Settings that are not shop data: the keys that read the older password form,
// the help and web-site addresses. Kept in ylmobile.ini in the data folder,
// readable by its owner only; written with their first values on first start.
namespace AppSettings {
QString passwordKey();        // reads passwords stored in the older cipher form
QString databasePassword();   // the old database password; SQLite files do not use it
QString webSite();            // the maker's web site; empty hides its menu item
QVariant value(const QString& key, const QVariant& def = {});
// Writes the first values when the file is missing (creating it owner-only).
// The file marks a data folder that has held a complete database: it is written
// only once the main database is in place.
void ensureFile();
QString filePath();           // ylmobile.ini in the data folder
}
