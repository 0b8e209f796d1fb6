#include "DatabaseCopy.h"
#include "BooksLock.h"
#include "CopyNames.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include "DurableFile.h"
#include "ReadFile.h"
#include "SqliteConnection.h"
#include "StopPoint.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace DatabaseCopy {
namespace {
SqliteTold copying(const QString& source, const QString& shownAs)
{
    return [source, shownAs](const QSqlError& e, int systemError) {
        return CopyErrorText(e, source, shownAs, systemError);
    };
}

// "The file is in use by another program", as SQLite's busy is told.
QString inUse(const QString& file)
{
    return DatabaseErrorText(SqliteError(SQLITE_BUSY, sqlite3_errstr(SQLITE_BUSY)), file, 0);
}

// Removes the files beside file (plain ones: RequirePlainBeside first).
void removeBeside(const QString& file)
{
    for (const QString& f : CopyNames::FilesBeside(file))
        if (::unlink(QFile::encodeName(f).constData()) != 0 && errno != ENOENT)
            throw DbError(FileErrorText(errno, f));
}

// The books' write lock, held from its making to the end of the scope (a
// transaction that writes nothing and is rolled back).
class WriteLock : public SqliteConnection {
public:
    WriteLock(const QString& source, const SqliteTold& told) : SqliteConnection(source, told) { run("BEGIN IMMEDIATE"); }
};

void copyPages(const SqliteConnection& from, const QString& copy, const SqliteTold& told, const WorkThread::Report& report)
{
    const SqliteConnection to(copy, told);
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        to.fail(SQLITE_ERROR);
    const qint64 pages = from.number("PRAGMA page_count");
    const int step = int(qMax<qint64>(1, pages / 100));
    int rc = SQLITE_OK;
    // The copy's connection takes the errno of a write that failed only at
    // the finish, after a rollback: it is kept as the step leaves it.
    int failedCall = 0;
    while (rc == SQLITE_OK) {
        errno = 0;
        rc = sqlite3_backup_step(backup, step);
        failedCall = errno;
        report(sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup), sqlite3_backup_pagecount(backup));
        StopPoint::reach("copy: a step written");
    }
    // finish gives the step's error to the copy's connection, where fail reads it.
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        to.fail(rc, {}, failedCall);
    if (finished != SQLITE_OK)
        to.fail(finished);
    // The copy carries the books' mark of the write-ahead log: a copy kept
    // apart reads as one file, as a copy made by VACUUM INTO does.
    to.run("PRAGMA journal_mode=DELETE");
}
}

void Backup(const QString& source, const QString& copy, const QString& shownAs, const WorkThread::Report& report)
{
    const WriteLock lock(source, SqliteNaming(source));
    const SqliteConnection from(source, SqliteNaming(source));
    copyPages(from, copy, copying(source, shownAs), report);
}

SoleUse::SoleUse(const QString& file) : file_(file)
{
    // SQLite opens the log and reads the journal by their names: a FIFO there would hold it up for good.
    CopyNames::RequirePlainBeside(file);
    db_ = std::make_unique<SqliteConnection>(file, SqliteNaming(file));
    // In exclusive locking mode the first transaction takes the file's
    // exclusive lock and keeps it until the connection closes. A connection
    // that has the file open in write-ahead-log mode holds a shared lock all
    // along: this waits for it, then gives up as busy (told as the file in use).
    // Beginning, SQLite undoes with a hot journal what a program stopped
    // midway left half written.
    db_->run("PRAGMA locking_mode=EXCLUSIVE");
    db_->run("BEGIN EXCLUSIVE");
    db_->run("COMMIT");
    StopPoint::reach("file held alone");
    // The log goes back into the file and is removed, which SQLite does safely
    // at any moment; the file then holds every committed row on its own.
    if (db_->run("PRAGMA journal_mode=DELETE").toString() != QLatin1String("delete") ||
        QFileInfo::exists(CopyNames::LogOf(file)))
        throw DbError(inUse(file));
    // This connection keeps no journal from now on: closing, it deletes none
    // under the file's name, which by then may be the new file's. The journal
    // the change of mode left is finished (its header cleared), and the log's
    // index is used by no connection.
    db_->run("PRAGMA journal_mode=OFF");
    removeBeside(file);
    StopPoint::reach("file's log written back");
}

SoleUse::~SoleUse()
{
    // Where a new file took the file's name meanwhile, the program's lock let
    // go of the old one while this connection still had it open: with the
    // connection closed, nothing of the program holds the old file any more,
    // and the disk gets its room back at once.
    db_.reset();
    BooksLock::closeLetGo();
}

void SoleUse::backupInto(const QString& copy, const QString& shownAs, const WorkThread::Report& report) const
{
    copyPages(*db_, copy, copying(file_, shownAs), report);
}

void SoleUse::compactInto(const QString& copy, const QString& shownAs, const WorkThread::Report& report) const
{
    struct Progress {
        QString copy;
        qint64 expected;
        const WorkThread::Report* report;
    } progress{copy,
               (db_->number("PRAGMA page_count") - db_->number("PRAGMA freelist_count")) *
                   db_->number("PRAGMA page_size"),
               &report};
    // The copy grows as VACUUM INTO writes it, up to about the pages in use.
    sqlite3_progress_handler(
        db_->handle(), 1000,
        [](void* p) {
            const auto* s = static_cast<const Progress*>(p);
            (*s->report)(qMin(QFileInfo(s->copy).size(), s->expected - 1), s->expected);
            return 0;
        },
        &progress);
    db_->run("VACUUM INTO ?", copy, copying(file_, shownAs));
    sqlite3_progress_handler(db_->handle(), 0, nullptr, nullptr);
    report(progress.expected, progress.expected);
}

void SoleUse::replaceBy(const QString& whole) const
{
    if (const int err = DurableFile::replace(whole, file_))
        throw DbError(FileErrorText(err, file_));
}

void PutInPlace(const QString& whole, const QString& target)
{
    CopyNames::RequirePlainBeside(target);
    const QFileInfo info(target);
    const bool plainFile = info.isFile() && !info.isSymLink();
    if ((CopyNames::Present(CopyNames::LogOf(target)) || CopyNames::Present(CopyNames::JournalOf(target))) && plainFile) {
        // Rows committed to the file stand in its log, or a change half written
        // into it is undone with its journal: the file takes them first.
        const SoleUse held(target);
        held.replaceBy(whole);
        return;
    }
    // Beside a name with no file of its own (or a link to a file elsewhere,
    // whose own log SQLite keeps beside that file), they hold no rows of a file.
    removeBeside(target);
    if (const int err = DurableFile::replace(whole, target))
        throw DbError(FileErrorText(err, target));
}

void CopyWithLog(const QString& from, const QString& to, const QString& shownAs, const QStringList& held,
                 const std::function<void(qint64 copied)>& copied)
{
    const ReadFile file(from, held);
    // Held until every file of it has been read: a writer in rollback-journal
    // mode can neither write the file nor roll a hot journal back meanwhile.
    // One that holds its lock to write as long as a connection waits is busy.
    if (!file.lockShared())
        throw DbError(inUse(from));
    // In write-ahead-log mode a connection writes the log, and the file when
    // it writes the log back, whatever a reader holds; it holds a lock on the
    // file as long as it has it open. Such a file is copied only while no
    // other program has it open, and only if nothing of it changed meanwhile.
    const bool logMode = file.logModeByHeader() || QFileInfo::exists(CopyNames::LogOf(from));
    if (logMode && file.lockedElsewhere())
        throw DbError(inUse(from));
    // Each is opened before anything is copied: what cannot be read is told at once.
    const auto opened = [&](const QString& f) {
        return QFileInfo::exists(f) ? std::make_unique<ReadFile>(f, held) : nullptr;
    };
    const std::unique_ptr<ReadFile> log = opened(CopyNames::LogOf(from)), journal = opened(CopyNames::JournalOf(from));
    const auto written = [&] { return QList{file.written(), log ? log->written() : QPair<qint64, qint64>()}; };
    const auto before = written();
    qint64 done = 0;
    const auto copy = [&](const ReadFile& source, const QString& into) {
        bool sourceFailed = false;
        qint64 last = 0;
        if (const int err = DurableFile::copyPrivate(source.fd(), into, &sourceFailed, [&](qint64 n) {
                last = n;
                copied(done + n);
            }))
            throw DbError(sourceFailed ? FileErrorText(err, source.name(), true) : FileErrorText(err, shownAs));
        done += last;
    };
    copy(file, to);
    if (log)
        copy(*log, CopyNames::LogOf(to));
    if (journal)
        copy(*journal, CopyNames::JournalOf(to));
    if (logMode && (file.lockedElsewhere() || written() != before))
        throw DbError(inUse(from));
}
}
