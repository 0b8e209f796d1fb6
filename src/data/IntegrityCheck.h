#pragma once
// The check a file chosen for a restore passes before it takes the books'
// place: what SQLite's integrity_check of the whole file finds, found on
// several connections at once.
#include "WorkThread.h"
#include <QString>

namespace IntegrityCheck {
// Whether the database file is sound: every page in its place and used once,
// every row's NOT NULL and CHECK constraints kept and every index agreeing
// with its table, which SQLite's quick_check leaves out. The check is made of
// parts (each table's own check, the schema's, a quick check of the whole
// file) that `connections` connections of their own take one after the other,
// each on a thread of its own (0: as many as the machine has cores); the first
// to find the file unsound stops them all. report hears how far they have
// come together, on the thread this is called on. False when the file is not
// sound, or not a database at all; DbError naming the file when it cannot be
// opened.
bool Passes(const QString& file, const WorkThread::Report& report, int connections = 0);
}
