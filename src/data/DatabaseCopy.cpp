#include "DatabaseCopy.h"
#include "DatabaseErrorText.h"
#include "DurableFile.h"
#include "Sql.h"
#include "StopPoint.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QVariant>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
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

// How long a connection of the program waits for a lock another one holds.
constexpr int kBusyTimeoutMs = 5000;

// What SQLite adds to a database's name for the files it keeps beside it.
constexpr char kLog[] = "-wal";
constexpr char kLogIndex[] = "-shm";
constexpr char kJournal[] = "-journal";

// The whole copies of the books in a backup folder: a name's fixed start and
// the moment it is made, in Qt's date format; a database's extension after it.
struct WholeCopy {
    const char* start;
    const char* moment;
};
constexpr WholeCopy kBackup{"Mo_", "yyyyMMdd"};
constexpr WholeCopy kKeptCopy{"BeforeRestore_", "yyyyMMdd_HHmmss"};
constexpr char kDatabase[] = ".db";
// What a copy's name has added while it is unfinished (Partial).
constexpr char kUnfinished[] = ".tmp";

QString nameOf(const WholeCopy& copy, const QString& folderText, const QDateTime& at)
{
    return folderText + QLatin1String(copy.start) + at.toString(QLatin1String(copy.moment)) + QLatin1String(kDatabase);
}

// The names of a whole copy, as a pattern: the moment's fields as digits.
QString patternOf(const WholeCopy& copy)
{
    static const QRegularExpression field(QStringLiteral("[yMdHms]"));
    return QRegularExpression::escape(QLatin1String(copy.start)) +
           QRegularExpression::escape(QLatin1String(copy.moment)).replace(field, QStringLiteral("\\d")) +
           QRegularExpression::escape(QLatin1String(kDatabase));
}

// A file the program may have written: a plain one, not a folder, a link or a device.
bool isPlainFile(const QFileInfo& f) { return f.isFile() && !f.isSymLink(); }

// Whether anything stands under the name, a link that names nothing too.
bool present(const QString& file)
{
    struct stat st;
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0;
}

// What stands under a name, in the words of the messages.
QString kindOf(mode_t mode)
{
    return S_ISLNK(mode)   ? QStringLiteral("链接")
           : S_ISDIR(mode) ? QStringLiteral("文件夹")
           : S_ISREG(mode) ? QStringLiteral("文件")
                           : QStringLiteral("特殊文件");
}

QString shown(const QString& file)
{
    return QStringLiteral("【") + QDir::toNativeSeparators(file) + QStringLiteral("】");
}

// Something under file's name stands where the program would write.
QString inTheWay(const QString& file, mode_t mode)
{
    return QStringLiteral("无法写入文件") + shown(file) + QStringLiteral("，因为那里已有一个同名的") + kindOf(mode) +
           QStringLiteral("！\n请将它移走或改名后再试。");
}

// file is to be read as a database's and is no plain file.
QString notPlain(const QString& file, mode_t mode)
{
    return QStringLiteral("无法读取文件") + shown(file) + QStringLiteral("，因为它是一个") + kindOf(mode) +
           QStringLiteral("，不是普通的文件！");
}

// Throws naming the first of the files beside file that is there and no plain file.
void requirePlainBeside(const QString& file)
{
    for (const QString& f : FilesBeside(file)) {
        struct stat st;
        if (::lstat(QFile::encodeName(f).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            throw DbError(inTheWay(f, st.st_mode));
    }
}

// Removes the files beside file (plain ones: requirePlainBeside first).
void removeBeside(const QString& file)
{
    for (const QString& f : FilesBeside(file))
        if (::unlink(QFile::encodeName(f).constData()) != 0 && errno != ENOENT)
            throw DbError(FileErrorText(errno, f));
}

// The file a restore puts in beside the books: the first name, or the second
// where the file chosen has the first.
QString restoreStaging(const QString& books, bool second)
{
    return books + (second ? QStringLiteral(".restore2") : QStringLiteral(".restore"));
}

// The copies beside the books, by their names while unfinished.
QStringList copiesBeside(const QString& books)
{
    return {restoreStaging(books, false), restoreStaging(books, true), CompactionCopy(books)};
}

// A copy of the program's own in a backup folder while it is unfinished (see
// Partial), or a file of SQLite's beside it: a backup of a day, or the books a
// restore replaced. The name is matched to its very end.
bool isUnfinishedCopy(const QString& fileName)
{
    static const QRegularExpression copy(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:%1|%2)").arg(patternOf(kBackup), patternOf(kKeptCopy)) +
        QRegularExpression::escape(QLatin1String(kUnfinished))));
    // The files of a database named "" are the suffixes of its files.
    for (const QString& suffix : FilesOf(QString()))
        if (fileName.endsWith(suffix) && copy.match(fileName.chopped(suffix.size())).hasMatch())
            return true;
    return false;
}

// The files of `spared`, as the cleaning compares names: with every link resolved.
QStringList sparedFiles(const QString& spared)
{
    const QString file = QFileInfo(spared).canonicalFilePath();
    return file.isEmpty() ? QStringList() : FilesOf(file);
}

// Removes file when it is a plain file and none of spared.
void removeUnlessSpared(const QFileInfo& file, const QStringList& spared)
{
    if (isPlainFile(file) && !spared.contains(file.canonicalFilePath()))
        QFile::remove(file.filePath());
}

// SQLite's locks on a database file stand on bytes from 1 GiB on, whatever the
// file's size: the pending byte, the reserved byte, then the shared range.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;
constexpr off_t kLockBytes = 2 + kSharedSize;

// A file a copy reads, open for reading as long as it lives. Only a plain
// file is opened: the open of a FIFO waits until a program writes into it, a
// device's may set it going, and neither is a database. It is looked at
// before it is opened, then opened without waiting on anything, and what was
// opened is looked at again: a special file put under the name between the
// two is refused all the same, the open having waited on nothing.
class ReadFile {
public:
    explicit ReadFile(const QString& file) : file_(file)
    {
        const QByteArray path = QFile::encodeName(file);
        struct stat st;
        if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            throw DbError(notPlain(file, st.st_mode));
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0)
            throw DbError(FileErrorText(errno, file, true));
        const bool looked = ::fstat(fd_, &st) == 0;
        if (!looked || !S_ISREG(st.st_mode)) {
            const QString text = looked ? notPlain(file, st.st_mode) : FileErrorText(errno, file, true);
            ::close(fd_);
            throw DbError(text);
        }
    }
    ~ReadFile() { ::close(fd_); }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    int fd() const { return fd_; }
    const QString& name() const { return file_; }

    // The size and the moment of the last write, which change with any write.
    QPair<qint64, qint64> written() const
    {
        struct stat st = {};
        ::fstat(fd_, &st);
        return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }

    // Takes SQLite's shared lock, as its readers do: a read lock on the pending
    // byte first (refused while a writer holds it to write the file), then on
    // the shared range, which keeps any writer from writing the file until the
    // lock goes, then the pending byte is let go. Tried as long as a
    // connection of the program waits for a lock; false when it could not be
    // had. The lock goes when the file is closed: this process must not open
    // and close the file otherwise meanwhile, which would drop it.
    bool lockShared() const
    {
        const QDeadlineTimer deadline(kBusyTimeoutMs);
        for (;;) {
            if (lock(F_RDLCK, kPendingByte, 1)) {
                const bool shared = lock(F_RDLCK, kSharedFirst, kSharedSize);
                lock(F_UNLCK, kPendingByte, 1);
                if (shared)
                    return true;
            }
            if (deadline.hasExpired())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Whether a connection of another process holds one of SQLite's locks on
    // the file (this process's own do not count).
    bool lockedElsewhere() const
    {
        struct flock l = {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_start = kPendingByte;
        l.l_len = kLockBytes;
        return ::fcntl(fd_, F_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    }

    // Whether the file's header has it opened in write-ahead-log mode.
    bool logModeByHeader() const
    {
        unsigned char versions[2] = {};
        return ::pread(fd_, versions, 2, 18) == 2 && (versions[0] == 2 || versions[1] == 2);
    }

private:
    bool lock(short type, off_t start, off_t length) const
    {
        struct flock l = {};
        l.l_type = type;
        l.l_whence = SEEK_SET;
        l.l_start = start;
        l.l_len = length;
        while (::fcntl(fd_, F_SETLK, &l) != 0) {
            if (errno == EAGAIN || errno == EACCES)
                return false;
            if (errno != EINTR)
                throw DbError(FileErrorText(errno, file_, true));
        }
        return true;
    }

    QString file_;
    int fd_ = -1;
};

// Removes what unfinished copies left in folder, but none of spared.
void removeUnfinishedCopies(const QString& folder, const QStringList& spared)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (isUnfinishedCopy(file.fileName()))
            removeUnlessSpared(file, spared);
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
    requirePlainBeside(file);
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
    if (db_->run("PRAGMA journal_mode=DELETE").toString() != QLatin1String("delete") || QFileInfo::exists(LogOf(file)))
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
    requirePlainBeside(target);
    if ((present(LogOf(target)) || present(JournalOf(target))) && isPlainFile(QFileInfo(target))) {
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

void CopyWithLog(const QString& from, const QString& to, const QString& shownAs,
                 const std::function<void(qint64 copied)>& copied)
{
    const ReadFile file(from);
    // Held until every file of it has been read: a writer in rollback-journal
    // mode can neither write the file nor roll a hot journal back meanwhile.
    // One that holds its lock to write as long as a connection waits is busy.
    if (!file.lockShared())
        throw DbError(inUse(from));
    // In write-ahead-log mode a connection writes the log, and the file when
    // it writes the log back, whatever a reader holds; it holds a lock on the
    // file as long as it has it open. Such a file is copied only while no
    // other program has it open, and only if nothing of it changed meanwhile.
    const bool logMode = file.logModeByHeader() || QFileInfo::exists(LogOf(from));
    if (logMode && file.lockedElsewhere())
        throw DbError(inUse(from));
    // Each is opened before anything is copied: what cannot be read is told at once.
    const auto opened = [](const QString& f) { return QFileInfo::exists(f) ? std::make_unique<ReadFile>(f) : nullptr; };
    const std::unique_ptr<ReadFile> log = opened(LogOf(from)), journal = opened(JournalOf(from));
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
        copy(*log, LogOf(to));
    if (journal)
        copy(*journal, JournalOf(to));
    if (logMode && (file.lockedElsewhere() || written() != before))
        throw DbError(inUse(from));
}

bool CheckIntegrity(const QString& file, const WorkThread::Report& report)
{
    const Connection db(file, naming(file));
    // What the check goes through: every row of every table, looked up in
    // each of the table's indexes. Each table's largest rowid, found at once,
    // stands for its number of rows.
    qint64 lookups = 0;
    {
        sqlite3_stmt* tables = nullptr;
        if (sqlite3_prepare_v2(db.handle(),
                               "SELECT t.name, (SELECT count(*) FROM sqlite_schema i WHERE i.type = 'index' AND "
                               "i.tbl_name = t.name) FROM sqlite_schema t WHERE t.type = 'table'",
                               -1, &tables, nullptr) == SQLITE_OK) {
            while (sqlite3_step(tables) == SQLITE_ROW) {
                const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
                const QByteArray last = (QStringLiteral("SELECT max(rowid) FROM ") + Sql::quotedName(table)).toUtf8();
                sqlite3_stmt* rows = nullptr;
                if (sqlite3_prepare_v2(db.handle(), last.constData(), -1, &rows, nullptr) == SQLITE_OK &&
                    sqlite3_step(rows) == SQLITE_ROW)
                    lookups += sqlite3_column_int64(rows, 0) * (1 + sqlite3_column_int64(tables, 1));
                sqlite3_finalize(rows);
            }
        }
        sqlite3_finalize(tables);
    }
    // SQLite's machine takes about eight steps for each look-up (7.6 on the
    // five-year shop): the progress is its steps against those it is expected
    // to take, short of the end until the check has ended.
    constexpr qint64 kStepsPerLookup = 8;
    constexpr int kStepsPerCall = 1000;
    struct Progress {
        qint64 steps;
        qint64 expected;
        const WorkThread::Report* report;
    } progress{0, qMax<qint64>(1, lookups * kStepsPerLookup), &report};
    sqlite3_progress_handler(
        db.handle(), kStepsPerCall,
        [](void* p) {
            auto* s = static_cast<Progress*>(p);
            s->steps += kStepsPerCall;
            (*s->report)(qMin(s->steps, s->expected - 1), s->expected);
            return 0;
        },
        &progress);
    // Looking the rows up, the check goes back to the same pages of the
    // indexes again and again: 64 MB of them kept at hand take a third off
    // its time on the five-year shop (89 s to 63 s); more take nothing more.
    // A file that is no database fails here already: the check below says so.
    sqlite3_exec(db.handle(), "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_stmt* check = nullptr;
    const bool sound = sqlite3_prepare_v2(db.handle(), "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                       sqlite3_step(check) == SQLITE_ROW &&
                       qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
    report(progress.expected, progress.expected);
    return sound;
}

QString LogOf(const QString& file) { return file + QLatin1String(kLog); }

QString JournalOf(const QString& file) { return file + QLatin1String(kJournal); }

QStringList FilesBeside(const QString& file) { return {LogOf(file), file + QLatin1String(kLogIndex), JournalOf(file)}; }

QStringList FilesOf(const QString& file) { return QStringList{file} + FilesBeside(file); }

QStringList FilesWithRows(const QString& file) { return {file, LogOf(file), JournalOf(file)}; }

void RemoveWithItsFiles(const QString& file)
{
    for (const QString& f : FilesOf(file))
        if (isPlainFile(QFileInfo(f)))
            QFile::remove(f);
}

QString RestoreStaging(const QString& books, const QString& chosen)
{
    const QString chosenPath = QFileInfo(chosen).canonicalFilePath();
    return restoreStaging(books, !chosenPath.isEmpty() &&
                                     QFileInfo(restoreStaging(books, false)).canonicalFilePath() == chosenPath);
}

QString CompactionCopy(const QString& books) { return books + QStringLiteral(".compact"); }

QString Partial(const QString& copy) { return copy + QLatin1String(kUnfinished); }

QString BackupName(const QString& folderText, const QDate& day)
{
    return nameOf(kBackup, folderText, QDateTime(day, QTime(0, 0)));
}

QString KeptCopyName(const QString& folderText, const QDateTime& at, int n)
{
    const QString first = nameOf(kKeptCopy, folderText, at);
    if (n == 1)
        return first;
    return first.chopped(int(qstrlen(kDatabase))) + QStringLiteral("_%1").arg(n) + QLatin1String(kDatabase);
}

bool NameTaken(const QString& file)
{
    for (const QString& f : FilesOf(file))
        if (present(f))
            return true;
    return false;
}

void RemoveUnfinished(const QString& books, const QString& backupFolder, const QString& spared)
{
    // Nor are the books ever what a copy left, whatever the name of the file
    // they are a link to.
    const QStringList keep = sparedFiles(spared) + sparedFiles(books);
    for (const QString& copy : copiesBeside(DurableFile::realFile(books)))
        for (const QString& file : FilesOf(copy))
            removeUnlessSpared(QFileInfo(file), keep);
    removeUnfinishedCopies(backupFolder, keep);
}

void RemoveUnfinishedCopies(const QString& folder, const QString& spared)
{
    removeUnfinishedCopies(folder, sparedFiles(spared));
}

void ClearTheWay(const QString& copy)
{
    for (const QString& file : FilesOf(copy)) {
        struct stat st;
        if (::lstat(QFile::encodeName(file).constData(), &st) == 0)
            throw DbError(inTheWay(file, st.st_mode));
    }
}

void Claim(const QString& copy, const QString& shownAs)
{
    ClearTheWay(copy);
    if (const int err = DurableFile::createPrivate(copy))
        throw DbError(FileErrorText(err, shownAs));
}
}
