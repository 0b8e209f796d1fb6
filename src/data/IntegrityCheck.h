#pragma once
// The check a file chosen for a restore passes before it takes the books'
// place: SQLite's integrity_check of the whole file.
#include "WorkThread.h"
#include <QString>

namespace IntegrityCheck {
// SQLite's integrity_check of the database file: every page in its place and
// every index agreeing with its table, which SQLite's quick_check leaves out.
// report hears how far it has come. False when the file is not sound, or not
// a database at all; DbError naming the file when it cannot be opened.
bool Passes(const QString& file, const WorkThread::Report& report);
}
