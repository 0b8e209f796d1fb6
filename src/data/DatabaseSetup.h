#pragma once
// Opening the two database files, and creating them with every table and the
// first rows on first start.
#include <QString>
#include <QStringList>

// Opens connection `name` on `file`; a missing file is created from the
// statements in `schemaResource` (and, for the main database, the first rows).
// Throws DbError when the file cannot be opened or created.
void OpenDatabaseFile(const QString& name, const QString& file, const QString& schemaResource);

// True when the main database carries the settings row of version "3.0" and the
// scratch database its tables; false for a file of another program or version.
bool DatabaseVersionIsCurrent();

// The columns of the 93 rights, in the order of the rights tree.
const QStringList& RightColumns();

// Programs and tests create the database folder's files readable by the owner only.
void RestrictToOwner(const QString& file);
