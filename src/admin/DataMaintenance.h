#pragma once
// Looking after the main database file: dated backups, putting a backup back,
// compaction, and emptying the practice data before real work starts. The
// scratch database is never touched by any of them.
#include "Sql.h"
#include "WorkThread.h"
#include <QDate>
#include <QString>
#include <QStringList>

namespace DataMaintenance {
QString MainDatabaseFile();                       // ylmobile.db in the data folder
QString DefaultBackupFolder();                    // the data folder's backup folder, ending in a separator

// The folder text a chosen folder is kept as: with one separator at its end.
QString FolderText(const QString& chosenFolder);
// The folder the backup dialog proposes: the last one used, or the default one
// while BackPath still holds "123" (none chosen yet).
QString ProposedBackupFolder();
// folderText + "Mo_" + yyyyMMdd + ".db"; one file per day.
QString BackupFileName(const QString& folderText, const QDate& day);

// The three below run their long work on a thread of their own (WorkThread):
// the windows go on repainting meanwhile and shown hears the percentage done.

// Writes a consistent copy of the main database (it stays open) to today's
// backup file in folderText: the copy is made owner-only under a partial name,
// carries the new BackPath and LastBackDate, is flushed and renamed into place;
// only then are the stamps written to the books. A write to the books waits
// while the copy is made. Partial copies left by a backup cut short are removed
// first. A failure throws DbError and leaves the earlier file of the day and
// the old stamps as they were. Returns the file written.
QString Backup(const QString& folderText, const WorkThread::Shown& shown = {});

enum class RestoreResult {
    Restored,
    NotOurDatabase,    // not a database, another program's (also a damaged one), not of layout "3.0" or lacking tables: nothing replaced
    Damaged,           // a database of this program that fails the check or is cut short (DamagedDatabaseText): nothing replaced
    CutShort,          // a database cut short whose schema does not name the books' tables (CutShortText): nothing replaced
    SameAsMain,        // the chosen file is the database in use
    ProgramsOwnFile,   // the chosen file is another file the program has open (ProgramsOwnFileText)
};
// The refusal of a chosen file that is, by any name (a hard link too), one the
// program's connections have open besides the books themselves: the scratch
// database temp.db, or a file SQLite keeps beside either database (its log,
// the log's index, its rollback journal), named. Empty for any other file.
QString ProgramsOwnFileText(const QString& chosenFile);
// The refusal of a chosen file that is a database of this program (its schema
// names every table and column of the books) but fails the check: it names the
// file and what the check found first (finding, in SQLite's words).
QString DamagedDatabaseText(const QString& chosenFile, const QString& finding);
// What is found of a database file shorter than its header says (cut short,
// as an interrupted copy leaves it): its size and the size the header names,
// in bytes.
QString CutShortFinding(qint64 size, qint64 named);
// The refusal of a chosen file cut short whose schema does not name the
// books' tables, or cannot be read: it names the file and the finding
// (CutShortFinding), and whose it is goes unsaid.
QString CutShortText(const QString& chosenFile, const QString& finding);
// Thrown by Restore when the chosen file has taken the books' place but the
// books could not be opened again (or the rename not be flushed): its message
// says that the books are the chosen file now, where the replaced ones are
// kept and why the books did not open. The main connection stays closed: the
// program cannot go on and ends.
class RestoredButNotOpened : public DbError {
public:
    using DbError::DbError;
};

// Puts the chosen file in place of the main database: the file is copied with
// its log (every row committed to it; the file is only read, held as SQLite's
// readers hold it, and refused while another program has it open in
// write-ahead-log mode; the books, temp.db and the files beside them are
// refused, and never opened: see RestoreResult), checked (a whole database of
// layout "3.0" with every table and column of the books and every index
// agreeing with its table, no shorter than its header says; of one of this
// program that fails the check, finding hears what the check found first, of
// one cut short its sizes) and stamped with LastRestoreDate as a private copy
// first. Then the main connection is closed and, while no other program has
// the books open (refused otherwise, after waiting as a write waits), a copy
// of them is kept in the backup folder under a name of its own (keptCopy), the
// file is swapped and the connection opened again on the restored data.
// Errors before the swap throw DbError with the main database left as it was;
// after it, RestoredButNotOpened. Stopped at any moment, it leaves the books
// whole with every committed row, the old ones or the restored ones; what it
// was writing goes at the next start.
RestoreResult Restore(const QString& chosenFile, QString* keptCopy = nullptr, const WorkThread::Shown& shown = {},
                      QString* finding = nullptr);

// Rebuilds the main database without its free pages: while its connection is
// closed (a write meanwhile is refused) and no other program has it open
// (refused otherwise), a compacted copy is written beside it, flushed and
// renamed over it, and the connection is opened again. Stopped at any moment,
// it leaves the books whole: the old file with its log written back into it,
// or the compacted one in its place. A failure throws DbError with the books as
// they were; a copy left by a compaction cut short goes at the next start.
void Compact(const WorkThread::Shown& shown = {});

// The tables emptied by the data initialisation, in their order, with the
// message that names each one when its delete fails.
struct ClearedTable {
    const char* table;
    const char* failureMessage;
};
const QList<ClearedTable>& ClearedTables();
// Empties every table of ClearedTables() in one transaction. On a failure
// nothing is deleted and DbError carries the failing table's message.
void ClearAll();
}
