#pragma once
// The names of a database's files and of the program's whole copies of the
// books: the files SQLite keeps beside a database, the backups and the copies
// a restore keeps, the names a copy has until it is whole, and the cleaning of
// what copies cut short left under those names. Nothing else of the shop is
// ever taken for a file of the program's under them.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace CopyNames {
// SQLite's files of the database `file`: the file itself and the files beside
// it (FilesBeside): its log (LogOf, -wal), the log's index (-shm) and its
// rollback journal (JournalOf, -journal). The index holds no rows:
// FilesWithRows leaves it out.
QString LogOf(const QString& file);
QString JournalOf(const QString& file);
QStringList FilesBeside(const QString& file);
QStringList FilesOf(const QString& file);
QStringList FilesWithRows(const QString& file);
// Whether anything stands under the name, a link that names nothing too.
bool Present(const QString& file);
// Removes those of FilesOf that are plain files: the program writes no other kind.
void RemoveWithItsFiles(const QString& file);
// Throws DbError naming the first of the files beside file that is there and
// no plain file (a folder, a link, a FIFO): SQLite would open it by its name.
void RequirePlainBeside(const QString& file);
// What stands under a name (the st_mode of lstat), in the words of the
// messages: 链接, 文件夹, 文件 or 特殊文件.
QString KindOf(unsigned mode);

// The names of whole copies of the books in a backup folder (folderText ends
// in a separator): the backup of a day, Mo_yyyyMMdd.db, and the books a
// restore replaced, kept as BeforeRestore_yyyyMMdd_HHmmss.db, or with _n added
// (n from 2 on) where a restore of the same second kept one already.
QString BackupName(const QString& folderText, const QDate& day);
QString KeptCopyName(const QString& folderText, const QDateTime& at, int n = 1);
// Whether anything stands under the name of the file or of one of its files
// beside it: a new file under that name would be read with it.
bool NameTaken(const QString& file);

// The names a copy of the books has until it is whole and takes their place:
// beside the books (the file a link names, in its folder), the file a restore
// puts in (RestoreStaging, not the chosen file's own name) and the compacted
// file (CompactionCopy); in a backup folder, a copy under the name it gets once
// whole with ".tmp" (Partial): a backup or a kept copy of its first name.
// Nothing unfinished stands under the name of the books, a backup or a kept
// copy. These names, with SQLite's files beside them, are the program's own;
// no other file is ever taken for what a copy left.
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
