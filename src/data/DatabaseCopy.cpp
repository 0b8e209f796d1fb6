#include "DatabaseCopy.h"
#include "DatabaseErrorText.h"
#include "DurableFile.h"
#include "Sql.h"
#include "StopPoint.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QVariant>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace DatabaseCopy {
namespace {
// What SQLite said, in the form the shop's messages are made from.
QSqlError errorOf(int code, const char* text)
{
    return QSqlError(QStringLiteral("Unable to copy the database"), QString::fromUtf8(text), QSqlError::StatementError,
                     QString::number(code));
}

using Told = std::function<QString(const QSqlError&)>;

Told naming(const QString& file)
{
    return [file](const QSqlError& e) { return DatabaseErrorText(e, file); };
}

Told copying(const QString& source, const QString& shownAs)
{
    return [source, shownAs](const QSqlError& e) { return CopyErrorText(e, source, shownAs); };
}

// "The file is in use by another program", as SQLite's busy is told.
QString inUse(const QString& file)
{
    return DatabaseErrorText(errorOf(SQLITE_BUSY, sqlite3_errstr(SQLITE_BUSY)), file);
}

// What SQLite adds to a database's name for each of its files; the log's index
// holds no rows, it is made again from the log.
struct FileOfDatabase {
    const char* suffix;
    bool rows;
};
constexpr FileOfDatabase kFilesOfDatabase[] = {{"", true}, {"-wal", true}, {"-shm", false}, {"-journal", true}};

QStringList filesOf(const QString& file, bool withRowsOnly)
{
    QStringList out;
    for (const FileOfDatabase& f : kFilesOfDatabase)
        if (f.rows || !withRowsOnly)
            out << file + QLatin1String(f.suffix);
    return out;
}

// A file the program may have written: a plain one, not a folder, a link or a device.
bool isPlainFile(const QFileInfo& f) { return f.isFile() && !f.isSymLink(); }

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
// Partial): a backup of a day, or the books a restore replaced.
bool isUnfinishedCopy(const QString& fileName)
{
    static const QRegularExpression copy(QStringLiteral("^(?:Mo_\\d{8}|BeforeRestore_\\d{8}_\\d{6})\\.db\\.tmp$"));
    for (const FileOfDatabase& f : kFilesOfDatabase) {
        const QLatin1String suffix(f.suffix);
        if (fileName.endsWith(suffix) && copy.match(fileName.chopped(suffix.size())).hasMatch())
            return true;
    }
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
                told_(errorOf(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
            sqlite3_close(db);
            throw DbError(text);
        }
        db_ = db;
        // As long as the program's own connection waits for a lock.
        sqlite3_busy_timeout(db_, 5000);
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

    [[noreturn]] void fail(int rc, const Told& told = {}) const
    {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        throw DbError((told ? told : told_)(errorOf(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc))));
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
    while (rc == SQLITE_OK) {
        rc = sqlite3_backup_step(backup, step);
        report(sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup), sqlite3_backup_pagecount(backup));
        StopPoint::reach("copy: a step written");
    }
    // finish gives the step's error to the copy's connection, where fail reads it.
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        to.fail(rc != SQLITE_DONE ? rc : finished);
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

SoleUse::SoleUse(const QString& books) : books_(books), db_(std::make_unique<Connection>(books, naming(books)))
{
    // In exclusive locking mode the first transaction takes the file's
    // exclusive lock and keeps it until the connection closes. A connection
    // that has the books open in write-ahead-log mode holds a shared lock all
    // along: this waits for it, then gives up as busy (told as the books in use).
    db_->run("PRAGMA locking_mode=EXCLUSIVE");
    db_->run("BEGIN EXCLUSIVE");
    db_->run("COMMIT");
    StopPoint::reach("books: held alone");
    // The log goes back into the file and is removed, which SQLite does safely
    // at any moment; the file then holds every committed row on its own.
    if (db_->run("PRAGMA journal_mode=DELETE").toString() != QLatin1String("delete") ||
        QFileInfo::exists(books + QStringLiteral("-wal")))
        throw DbError(inUse(books));
    // This connection keeps no journal from now on: closing, it deletes none
    // under the books' name, which by then may be the new file's. The journal
    // the change of mode left is finished (its header cleared), and the log's
    // index is used by no connection.
    db_->run("PRAGMA journal_mode=OFF");
    for (const QString& file : FilesOf(books).mid(1))
        QFile::remove(file);
    StopPoint::reach("books: log written back");
}

SoleUse::~SoleUse() = default;

void SoleUse::backupInto(const QString& copy, const QString& shownAs, const WorkThread::Report& report) const
{
    copyPages(*db_, copy, copying(books_, shownAs), report);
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
    db_->run("VACUUM INTO ?", copy, copying(books_, shownAs));
    sqlite3_progress_handler(db_->handle(), 0, nullptr, nullptr);
    report(progress.expected, progress.expected);
}

void SoleUse::replaceBy(const QString& whole) const
{
    if (const int err = DurableFile::replace(whole, books_))
        throw DbError(FileErrorText(err, books_));
}

void CopyWithLog(const QString& from, const QString& to, const QString& shownAs,
                 const std::function<void(qint64 copied)>& copied)
{
    if (OpenElsewhere(from))
        throw DbError(inUse(from));
    qint64 before = 0;
    const QStringList sources = FilesWithRows(from), copies = FilesWithRows(to);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString& source = sources[i];
        if (i > 0 && !QFileInfo::exists(source))
            continue; // the file itself is always copied; a missing one is told
        bool sourceFailed = false;
        if (const int err = DurableFile::copyPrivate(source, copies[i], &sourceFailed,
                                                     [&](qint64 n) { copied(before + n); }))
            throw DbError(sourceFailed ? FileErrorText(err, source, true) : FileErrorText(err, shownAs));
        before += QFileInfo(source).size();
    }
    // A program that opened it meanwhile may have written between the copies.
    if (OpenElsewhere(from))
        throw DbError(inUse(from));
}

bool OpenElsewhere(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // SQLite's locks stand on the 512 bytes from 1 GiB on, whatever the file's
    // size: the pending and reserved bytes, then the shared range.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

QStringList FilesOf(const QString& file) { return filesOf(file, false); }

QStringList FilesWithRows(const QString& file) { return filesOf(file, true); }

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

QString Partial(const QString& copy) { return copy + QStringLiteral(".tmp"); }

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
        const QFileInfo f(file);
        if (!f.exists() && !f.isSymLink())
            continue;
        const QString what = f.isSymLink() ? QStringLiteral("链接")
                             : f.isDir()   ? QStringLiteral("文件夹")
                             : f.isFile()  ? QStringLiteral("文件")
                                           : QStringLiteral("特殊文件");
        throw DbError(QStringLiteral("无法写入文件【") + QDir::toNativeSeparators(file) +
                      QStringLiteral("】，因为那里已有一个同名的") + what +
                      QStringLiteral("！\n请将它移走或改名后再试。"));
    }
}

void Claim(const QString& copy, const QString& shownAs)
{
    ClearTheWay(copy);
    if (const int err = DurableFile::createPrivate(copy))
        throw DbError(FileErrorText(err, shownAs));
}
}
