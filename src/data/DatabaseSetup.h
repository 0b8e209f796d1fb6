#pragma once
// Opening the two database files, and creating them with every table and the
// first rows on first start.
#include "Sql.h"
#include <QString>
#include <QStringList>

// How long a connection of the program waits for a lock that another one holds.
constexpr int kBusyTimeoutMs = 5000;

// A database file that is not one of this version of the program: another
// program's database, or an older one of ours. It is found out before anything
// is written, so the file and its folder are left as they were.
class OtherDatabaseVersion : public DbError {
public:
    OtherDatabaseVersion() : DbError(Text()) {}
    static QString Text() { return QStringLiteral("您使用的不是当前3.0版的数据库。。。"); }
};

// Opens connection `name` on `file`. Where no database was ever made, one is
// built from the statements in `schemaResource` (and, for the main database,
// the first rows) under a temporary name and renamed into place only when
// complete, so a start cut short at any moment leaves either no database or a
// whole one; a file without any table counts as never made. The main database
// of a folder that held one before (its ylmobile.ini is written once the first
// one is in place) is never made again: a missing one is refused with a message
// naming the file and the folder. A file with tables that is not one of this
// version (CheckDatabaseFile) is refused before anything is written to it or
// its folder. Throws DbError when a file cannot be read, written or created,
// telling which file and why, and when the serial indexes of books that record
// another serial rule cannot be built again (the books are left as they were:
// they are never used with another rule's keys).
void OpenDatabaseFile(const QString& name, const QString& file, const QString& schemaResource);

// Reads file without writing to it or beside it and throws OtherDatabaseVersion
// when it holds tables but is no database of this version (the settings row of
// version "3.0" and every table and column of the books in the main database,
// the scratch tables in the scratch one);
// DbError when it cannot be read as a database. A missing file or one without
// tables passes: the first start makes it.
void CheckDatabaseFile(const QString& file, const QString& schemaResource);

// True when the main database carries the settings row of version "3.0" and the
// scratch database its tables; false for a file of another program or version.
// A file that cannot be read at all throws DbError.
bool DatabaseVersionIsCurrent();

// The tables, and "table.column" for the columns, of the main database's
// layout that the database open on `connection` lacks; empty when it has all.
QStringList MissingLayout(const QString& connection);

// The columns of the 93 rights, in the order of the rights tree.
const QStringList& RightColumns();

// Programs and tests create the database folder's files readable by the owner only.
void RestrictToOwner(const QString& file);

// Makes the data folder (unless it is the program's own folder), its backup
// folder and every file of the shop owner-only: both databases with their
// journals, the settings file and the files in the backup folder. Run at every
// start, so files of an earlier installation are made private as well.
void SecureDataFolder();
