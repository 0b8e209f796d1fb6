#pragma once
// Where the shop's files live: the folder YLMOBILE_HOME names when it is
// set; else the program's own folder where it holds the books (as earlier
// versions kept them there); else the user's data folder, where Linux
// programs keep a user's data: "ylmobile" in XDG_DATA_HOME, else in
// ~/.local/share. It is decided once, at the first call, for the whole run:
// books that appear beside the program while it runs do not move it.
//
// A folder from the environment is a whole path or it is refused: a part of
// a path would be taken from whatever folder the program is started in, and
// each start folder would get empty books of its own. A YLMOBILE_HOME that is
// not a whole path (a "~" that no shell has expanded too) is refused, as is a
// HOME that is not one where the user's data folder is wanted; an
// XDG_DATA_HOME that is not a whole path is passed over, as the desktop's
// rules for it say.
#include <QString>
#include <QVariant>

namespace DataFolder {
// Why this run has no data folder, to be told at the start, which then ends;
// empty when it has one. Only then may the functions below be called.
QString refusal();
QString path();                              // without trailing separator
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
// Forgets the folder decided, so that the next call decides it again from the
// environment as it is then: for tests and benchmarks that give each case a
// fresh folder in YLMOBILE_HOME. The program never calls it.
void decideAgain();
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
