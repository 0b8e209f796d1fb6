#pragma once
// TEMPORARY stand-in until the rename cascades are merged: the functions do
// nothing. The real header replaces this file. They run inside the caller's
// transaction and throw DbError when a statement fails.
#include <QString>

namespace RenameCascade {
void renameWarehouse(const QString& oldName, const QString& newName);
void renameStaff(const QString& oldGh, const QString& newGh, const QString& oldName, const QString& newName);
}
