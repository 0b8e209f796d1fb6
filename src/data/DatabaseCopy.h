#pragma once
// Whole copies of the books made through SQLite's own connections, for work
// that runs on a thread of its own (WorkThread): a backup, the copy a restore
// keeps, a compaction. Each opens, uses and closes its connections on the
// thread it is called on and tells its progress as it goes. Meanwhile a
// connection of its own holds the source's write lock: the books cannot change
// under the copy, and a write of the program waits (its busy timeout) until the
// copy is whole. A failure throws DbError naming shownAs for what could not be
// written and source for what could not be read.
#include "WorkThread.h"
#include <QString>

namespace DatabaseCopy {
// Copies the database `source` page by page into the existing empty file
// `copy` (SQLite's online backup), a hundredth at a time. The copy is left as
// a plain database without a write-ahead log.
void Backup(const QString& source, const QString& copy, const QString& shownAs, const WorkThread::Report& report);

// Writes a compacted copy of the database `source` (VACUUM INTO, free pages
// dropped) into the existing empty file `copy`; the progress is the copy's
// size against the pages the source uses.
void Compact(const QString& source, const QString& copy, const QString& shownAs, const WorkThread::Report& report);
}
