#pragma once
// Whole copies of the books made through SQLite's own connections, for work
// that runs on a thread of its own (WorkThread): a backup, the copy a restore
// keeps, a compaction, a file chosen for a restore. Each opens, uses and closes
// its connections on the thread it is called on and tells its progress as it
// goes. A failure throws DbError naming shownAs for what could not be written
// and the source for what could not be read. The names the copies have are
// CopyNames'; a chosen file is read through ReadFile, and checked by
// IntegrityCheck before it takes the books' place.
#include "WorkThread.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class SqliteConnection;

namespace DatabaseCopy {
// Copies the database `source` page by page into the existing empty file `copy`
// (SQLite's online backup), a hundredth at a time, while the program goes on
// with source open: meanwhile a connection of its own holds source's write
// lock, so the books cannot change under the copy, and a write of the program
// waits (its busy timeout) until the copy is whole. The copy is left as a plain
// database without a write-ahead log.
void Backup(const QString& source, const QString& copy, const QString& shownAs, const WorkThread::Report& report);

// A database file held by this process alone while a whole file takes its
// place: the books in a restore or a compaction, once the program's own
// connection has closed, or the day's earlier backup. Made, it waits as long
// as the program's connections wait for a lock, and throws DbError saying that
// the file is in use by another program while any other connection has it
// open (another program, a sqlite3 shell): nothing has been written then, the
// log of that connection is left as it is. Otherwise it writes the file's log
// back into it (or undoes with its hot journal what a program stopped midway
// left half written) and removes the log, its index and the journal, so that
// the file holds every committed row on its own, and keeps every other
// connection out of it until it goes. Something else than a plain file under
// one of those names is refused by name (ClearTheWay).
class SoleUse {
public:
    explicit SoleUse(const QString& file);
    ~SoleUse();
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;

    // A copy of the file into the existing empty file copy, as Backup makes one.
    void backupInto(const QString& copy, const QString& shownAs, const WorkThread::Report& report) const;
    // A compacted copy of the file (VACUUM INTO, free pages dropped) into the
    // existing empty file copy; the progress is the copy's size against the
    // pages the file uses.
    void compactInto(const QString& copy, const QString& shownAs, const WorkThread::Report& report) const;
    // Puts the whole database file `whole` (one without a log beside it) in the
    // place of the file by one rename, flushed: stopped at any moment, the
    // file's name stands for the old file with every row or for `whole`.
    void replaceBy(const QString& whole) const;

private:
    QString file_;
    std::unique_ptr<SqliteConnection> db_;
};

// Puts the whole database file `whole` (a finished backup) in the place of the
// database file `target` by one rename, flushed. What stands beside target's
// name goes first, so that whole is never read with a log of another file: a
// log or a hot journal of a plain file there is written back into it first,
// the file held alone (SoleUse, refused while another program has it open), so
// that stopped at any moment the name stands for the old file with every row
// committed to it or for whole; without a file of their own under the name
// they hold no rows of any file and are removed. Something else than a plain
// file beside the name is refused by name.
void PutInPlace(const QString& whole, const QString& target);

// Copies the database file `from` with its log (-wal) and its rollback journal
// (-journal), where they are, to the new owner-only file `to` and the same names
// beside it: SQLite opening `to` finds every row committed in `from`, writing
// the log back or rolling an unfinished transaction back. `from` and its files
// are only read, and held meanwhile as SQLite's own readers hold a database: a
// program writing it in rollback-journal mode waits with its commits until the
// copy is whole, as it waits for any reader. A file that a program has open in
// write-ahead-log mode, which writes whatever a reader holds, is refused
// (DbError, the file in use), as is one whose writer keeps it locked as long
// as a connection waits. Anything but a plain file under one of those names (a
// FIFO, a device, a folder) is refused by name before it is opened, and
// nothing waits on opening it. None of them is opened where it is one of
// `held`, the files the program's own connections have open (ReadFile): it is
// refused by name. copied hears the bytes copied so far; a failure to write
// names shownAs.
void CopyWithLog(const QString& from, const QString& to, const QString& shownAs, const QStringList& held,
                 const std::function<void(qint64 copied)>& copied);
}
