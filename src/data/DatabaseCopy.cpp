#include "DatabaseCopy.h"
#include "CopyNames.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include "DurableFile.h"
#include "ReadFile.h"
#include "Sql.h"
#include "StopPoint.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QVariant>
#include <cerrno>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DatabaseCopy {
namespace {
// What SQLite said, in the form the shop's messages are made from.
QSqlError errorOf(int code, const char* text)
{
    return QSqlError(QStringLiteral("Unable to copy the database"), QString::fromUtf8(text), QSqlError::StatementError,
                     QString::number(code));
}

// Tells what SQLite said, with the errno of the system call that failed
// (sqlite3_system_errno of the connection).
using Told = std::function<QString(const QSqlError&, int systemError)>;

Told naming(const QString& file)
{
    return [file](const QSqlError& e, int systemError) { return DatabaseErrorText(e, file, systemError); };
}

Told copying(const QString& source, const QString& shownAs)
{
    return [source, shownAs](const QSqlError& e, int systemError) {
        return CopyErrorText(e, source, shownAs, systemError);
    };
}

// "The file is in use by another program", as SQLite's busy is told.
QString inUse(const QString& file)
{
    return DatabaseErrorText(errorOf(SQLITE_BUSY, sqlite3_errstr(SQLITE_BUSY)), file, 0);
}

// Whether anything stands under the name, a link that names nothing too.
bool present(const QString& file)
{
    struct stat st;
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0;
}

// Removes the files beside file (plain ones: RequirePlainBeside first).
void removeBeside(const QString& file)
{
    for (const QString& f : CopyNames::FilesBeside(file))
        if (::unlink(QFile::encodeName(f).constData()) != 0 && errno != ENOENT)
            throw DbError(FileErrorText(errno, f));
}
}

// One connection of SQLite's own to file, closed with the scope. Failures on
// it are told by `told` (which file, in which words).
class Connection {
public:
    Connection(const QString& file, Told told) : told_(std::move(told))
    {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite gives a handle, to tell why, even when it cannot open the file.
            const QString text =
                told_(errorOf(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                      db ? sqlite3_system_errno(db) : 0);
            sqlite3_close(db);
            throw DbError(text);
        }
        db_ = db;
        // As long as the program's own connection waits for a lock.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs sql with text bound to its one parameter, when it has one; returns
    // the first column of the first row (null without a row). A failure is told
    // by told, when given.
    QVariant run(const char* sql, const QString& text = {}, const Told& told = {}) const
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK && sqlite3_bind_parameter_count(stmt) > 0) {
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        QVariant value;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                value = sqlite3_column_type(stmt, 0) == SQLITE_INTEGER
                            ? QVariant(sqlite3_column_int64(stmt, 0))
                            : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
                rc = SQLITE_DONE;
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            fail(rc, told);
        return value;
    }
    qint64 number(const char* sql) const { return run(sql).toLongLong(); }

    // systemError: why the system call failed, where the connection does
    // not know it yet.
    [[noreturn]] void fail(int rc, const Told& told = {}, std::optional<int> systemError = {}) const
    {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        if (!systemError)
            systemError = db_ ? sqlite3_system_errno(db_) : 0;
        throw DbError((told ? told : told_)(errorOf(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)), *systemError));
    }

private:
    sqlite3* db_ = nullptr;
    Told told_;
};

namespace {
// The books' write lock, held from its making to the end of the scope (a
// transaction that writes nothing and is rolled back).
class WriteLock : public Connection {
public:
    WriteLock(const QString& source, const Told& told) : Connection(source, told) { run("BEGIN IMMEDIATE"); }
};

void copyPages(const Connection& from, const QString& copy, const Told& told, const WorkThread::Report& report)
{
    const Connection to(copy, told);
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
    const WriteLock lock(source, naming(source));
    const Connection from(source, naming(source));
    copyPages(from, copy, copying(source, shownAs), report);
}

SoleUse::SoleUse(const QString& file) : file_(file)
{
    // SQLite opens the log and reads the journal by their names: a FIFO there would hold it up for good.
    CopyNames::RequirePlainBeside(file);
    db_ = std::make_unique<Connection>(file, naming(file));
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

SoleUse::~SoleUse() = default;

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
    if ((present(CopyNames::LogOf(target)) || present(CopyNames::JournalOf(target))) && plainFile) {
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
