#pragma once
// A folder of the user's own in a folder that every user of the computer may
// write in (the temporary folder): its name can be computed, so another user
// may have taken it first, as a folder, a file or a link of theirs. Such a
// name is passed over, never followed or used.
#include <QString>
#include <sys/stat.h>

namespace OwnFolder {
// The system's temporary folder, a whole path. Qt gives an empty name (the
// current folder) for one that does not exist; it is then named as the
// system says all the same, and nothing can be made in it.
QString Temporary();
// Whether st is of a folder of this user's alone: its own, and nobody else may
// write in it or look into it.
bool IsPrivate(const struct stat& st);
// Makes the folder own where it is missing and makes it private where it is
// this user's folder: 0 once it is, else the errno of why not (-1: the name
// is another user's, or of something else than a folder).
int Make(const QString& own);
// The user's own folder "<name>-<user id>" in the temporary folder, made where
// it is missing; empty where it cannot be the user's (err: as Make says).
QString InTemporary(const QString& name, int* err = nullptr);
}
