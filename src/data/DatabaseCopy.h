#pragma once
// Whole copies of the books made through SQLite's own connections, for work
// that runs on a thread of its own (WorkThread): a backup, the copy a restore
// keeps, a compaction, a file chosen for a restore. Each opens, uses and closes
// its connections on the thread it is called on and tells its progress as it
// goes. A failure throws DbError naming shownAs for what could not be written
// and the source for what could not be read.
#include "WorkThread.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace DatabaseCopy {
class Connection;

// Copies the database `source` page by page into the existing empty file `copy`
// (SQLite's online backup), a hundredth at a time, while the program goes on
// with source open: meanwhile a connection of its own holds source's write
// lock, so the books cannot change under the copy, and a write of the program
// waits (its busy timeout) until the copy is whole. The copy is left as a plain
// database without a write-ahead log.
void Backup(const QString& source, const QString& copy, const QString& shownAs, const WorkThread::Report& report);

// The books held by this process alone while a whole file takes their place (a
// restore, a compaction), once the program's own connection has closed. Made,
// it waits as long as the program's connections wait for a lock, and throws
// DbError saying that the books are in use by another program while any other
// connection has them open (another program, a sqlite3 shell): nothing has been
// written then, the log of that connection is left as it is. Otherwise it
// writes the books' log back into their file and removes it, so that the file
// holds every committed row on its own, and keeps every other connection out
// of it until it goes.
class SoleUse {
public:
    explicit SoleUse(const QString& books);
    ~SoleUse();
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;

    // A copy of the books into the existing empty file copy, as Backup makes one.
    void backupInto(const QString& copy, const QString& shownAs, const WorkThread::Report& report) const;
    // A compacted copy of the books (VACUUM INTO, free pages dropped) into the
    // existing empty file copy; the progress is the copy's size against the
    // pages the books use.
    void compactInto(const QString& copy, const QString& shownAs, const WorkThread::Report& report) const;
    // Puts the whole database file `whole` (one without a log beside it) in the
    // place of the books by one rename, flushed: stopped at any moment, the
    // books' name stands for the old file with every row or for `whole`.
    void replaceBy(const QString& whole) const;

private:
    QString books_;
    std::unique_ptr<Connection> db_;
};

// Copies the database file `from` with its log (-wal) and its rollback journal
// (-journal), where they are, to the new owner-only file `to` and the same names
// beside it: SQLite opening `to` finds every row committed in `from`, writing
// the log back or rolling an unfinished transaction back. `from` and its files
// are only read. A file another program has open is refused (DbError, the file
// in use): its files could change between the copies. copied hears the bytes
// copied so far; a failure to write names shownAs.
void CopyWithLog(const QString& from, const QString& to, const QString& shownAs,
                 const std::function<void(qint64 copied)>& copied);

// Whether a connection of another process has the database file open (it holds
// one of SQLite's locks on the file: a connection in write-ahead-log mode does
// as long as it is open). Never to be asked of a file this process has open
// through SQLite: closing the look's own handle would drop the process's locks.
bool OpenElsewhere(const QString& file);

// SQLite's files of the database `file`: the file itself, its log (-wal), the
// log's index (-shm) and its rollback journal (-journal). The index holds no
// rows: FilesWithRows leaves it out.
QStringList FilesOf(const QString& file);
QStringList FilesWithRows(const QString& file);
// Removes those of them that are plain files: the program writes no other kind.
void RemoveWithItsFiles(const QString& file);

// The names a copy of the books has until it is whole and takes their place:
// beside the books (the file a link names, in its folder), the file a restore
// puts in (RestoreStaging, not the chosen file's own name) and the compacted
// file (CompactionCopy); in a backup folder, a copy under the name it gets once
// whole with ".tmp" (Partial): a backup Mo_yyyyMMdd.db, the books a restore
// replaces kept as BeforeRestore_yyyyMMdd_HHmmss.db. Nothing unfinished stands
// under the name of the books, a backup or a kept copy. These names, with
// SQLite's files beside them, are the program's own; no other file is ever
// taken for what a copy left.
QString RestoreStaging(const QString& books, const QString& chosen);
QString CompactionCopy(const QString& books);
QString Partial(const QString& copy);
// Removes what copies cut short (a kill, a power cut) left under those names:
// beside the books (a link resolved) and in backupFolder. Spares the books
// (kept as a link to a file under such a name) and the file `spared` (a file
// chosen for a restore), each with every file of it. The start calls it, and
// each restore and compaction before it writes its copies.
void RemoveUnfinished(const QString& books, const QString& backupFolder, const QString& spared = {});
// The same in one backup folder only (a backup, before it writes its copy; it
// spares the books).
void RemoveUnfinishedCopies(const QString& folder, const QString& spared = {});
// Throws DbError naming what stands under one of the names of the copy `copy`
// (one of FilesOf): a folder, a link or a file the cleaning above left, as not
// the program's own; the copy cannot be written under its name then.
void ClearTheWay(const QString& copy);
// ClearTheWay, then the new empty owner-only file copy; a failure to make it
// names shownAs.
void Claim(const QString& copy, const QString& shownAs);
}
