#include "DatabaseErrorText.h"
#include "DurableFile.h"
#include "FileSizeLimit.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStorageInfo>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// The folder a file is written in: for a link, the folder of the file it names,
// where SQLite keeps its log too.
QString folderOf(const QString& file) { return QFileInfo(DurableFile::realFile(file)).absolutePath(); }
QString detail(const QString& text) { return QStringLiteral("\n详细信息：") + text.trimmed(); }

const QString kFreeSomeRoom = QStringLiteral("\n请清理磁盘空间后再试。");
const QString kRaiseTheLimit = QStringLiteral("\n请放宽系统对文件大小的限制后再试。");
const QString kAnotherDisk = QStringLiteral("\n请改用允许存放更大文件的磁盘（例如 exFAT 或 NTFS 格式的U盘；"
                                            "FAT32 格式的磁盘上单个文件不能超过 4GB）后再试。");

// SQLite's writes, as the program's own (DurableFile), note where a write that
// failed with EFBIG was to end (NoteTooBigAt), on the thread that made it and
// that tells the failure: SQLite makes them through the system calls of its
// file layer, which it lets a program take over (xSetSystemCall). Each is
// wrapped once, before any database is opened; errno is kept as the call left
// it, for SQLite to read. A truncation that lengthens a file fails so where
// the length it asks for is too large.
namespace sqliteWrites {
using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
using Write = ssize_t (*)(int, const void*, size_t);
using Truncate = int (*)(int, off_t);
Pwrite pwriteCall = nullptr, pwrite64Call = nullptr;
Write writeCall = nullptr;
Truncate truncateCall = nullptr;

void noted(std::int64_t end)
{
    const int err = errno;
    NoteTooBigAt(end);
    errno = err;
}
ssize_t pwrite(int fd, const void* data, size_t n, off_t at)
{
    const ssize_t r = pwriteCall(fd, data, n, at);
    if (r < 0 && errno == EFBIG)
        noted(std::int64_t(at) + std::int64_t(n));
    return r;
}
ssize_t pwrite64(int fd, const void* data, size_t n, off_t at)
{
    const ssize_t r = pwrite64Call(fd, data, n, at);
    if (r < 0 && errno == EFBIG)
        noted(std::int64_t(at) + std::int64_t(n));
    return r;
}
ssize_t write(int fd, const void* data, size_t n)
{
    const ssize_t r = writeCall(fd, data, n);
    if (r < 0 && errno == EFBIG) {
        const int err = errno;
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        errno = err;
        noted(std::int64_t(at) + std::int64_t(n));
    }
    return r;
}
int ftruncate(int fd, off_t length)
{
    const int r = truncateCall(fd, length);
    if (r < 0 && errno == EFBIG)
        noted(length);
    return r;
}

template <typename Call>
void wrap(sqlite3_vfs* vfs, const char* name, Call& original, Call wrapper)
{
    original = reinterpret_cast<Call>(vfs->xGetSystemCall(vfs, name));
    if (original)   // a call this build of SQLite makes
        vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(wrapper));
}

bool wrapped()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
        return false;
    wrap(vfs, "pwrite", pwriteCall, &sqliteWrites::pwrite);
    wrap(vfs, "pwrite64", pwrite64Call, &sqliteWrites::pwrite64);
    wrap(vfs, "write", writeCall, &sqliteWrites::write);
    wrap(vfs, "ftruncate", truncateCall, &sqliteWrites::ftruncate);
    return true;
}
// Before main(), so before any connection of any thread.
const bool kWrapped = wrapped();
}

// What the errno of a failed write says about the place written to.
enum class Cause { Full, SizeLimit, DiskCap, ReadOnly, Missing, DiskError, Other };
Cause causeOf(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return Cause::Full;
    case EFBIG:
        // Past the system's limit on a file's size (ulimit -f) where the
        // writer noted so on this thread; otherwise the disk's own cap.
        return TooBigPastTheLimit() ? Cause::SizeLimit : Cause::DiskCap;
    case EROFS:
    case EACCES:
    case EPERM:
        return Cause::ReadOnly;
    case ENOENT:
    case ENOTDIR:
        return Cause::Missing;
    case EIO:
        return Cause::DiskError;
    default:
        return Cause::Other;
    }
}

// SQLite's primary result codes that say something about the file itself.
enum : int { Perm = 3, Busy = 5, Locked = 6, ReadOnly = 8, IoErr = 10, Corrupt = 11, Full = 13, CantOpen = 14,
             NotADb = 26 };

int primaryCode(const QSqlError& error, bool* ok)
{
    return error.nativeErrorCode().toInt(ok) & 0xff; // extended codes keep the primary one in the low byte
}
}

bool DiskNearlyFull(const QString& file)
{
    constexpr qint64 kNextToNothing = 1 << 20;
    const QStorageInfo disk(folderOf(file));
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < kNextToNothing;
}

int SystemError(const QSqlDatabase& db)
{
    sqlite3* connection = Sql::connectionHandle(db);
    return connection ? sqlite3_system_errno(connection) : 0;
}

QString DatabaseErrorText(const QSqlError& error, const QString& file, int systemError)
{
    bool ok = false;
    int code = primaryCode(error, &ok);
    const QString raw = error.text().trimmed();
    if (!ok)
        return raw;
    if (code == IoErr) {
        // SQLite tells a write past the system's limit on the size of a file
        // (ulimit -f) or the disk's as an I/O error, and so some writes that
        // found no room (above all the index of the write-ahead log, which
        // every start makes): the system call's errno says which.
        switch (causeOf(systemError)) {
        case Cause::SizeLimit:
            return QStringLiteral("数据库文件") + ShownPath(file) + QStringLiteral("超出了系统允许的文件大小，无法写入！") +
                   kRaiseTheLimit + detail(raw);
        case Cause::DiskCap:
            return QStringLiteral("数据库文件") + ShownPath(file) + QStringLiteral("超出了文件夹") + ShownPath(folderOf(file)) +
                   QStringLiteral("所在磁盘允许的单个文件大小，无法写入！") + kAnotherDisk + detail(raw);
        case Cause::Full:
            code = Full;
            break;
        default:
            // Where it says nothing of the kind, a disk with next to nothing
            // left had no room for the write.
            if (DiskNearlyFull(file))
                code = Full;
        }
    }
    QString text;
    switch (code) {
    case CantOpen:
        text = QStringLiteral("无法打开数据库文件") + ShownPath(file) + QStringLiteral("！\n请检查文件夹") +
               ShownPath(folderOf(file)) + QStringLiteral("是否存在，以及是否允许写入（只读的文件夹不能存放数据库）。");
        break;
    case ReadOnly:
    case Perm:
        text = QStringLiteral("数据库文件") + ShownPath(file) + QStringLiteral("是只读的，数据不能保存！\n请检查该文件及文件夹") +
               ShownPath(folderOf(file)) + QStringLiteral("是否允许写入。");
        break;
    case Full:
        text = QStringLiteral("磁盘空间已满，数据库文件") + ShownPath(file) + QStringLiteral("无法写入！") + kFreeSomeRoom;
        break;
    case NotADb:
    case Corrupt:
        text = QStringLiteral("数据库文件") + ShownPath(file) + QStringLiteral("已损坏，或者不是本系统的数据库文件！");
        break;
    case IoErr:
        text = QStringLiteral("读写数据库文件") + ShownPath(file) + QStringLiteral("时发生磁盘错误！");
        break;
    case Busy:
    case Locked:
        text = QStringLiteral("数据库文件") + ShownPath(file) + QStringLiteral("正被其他程序使用，请稍后再试！");
        break;
    default:
        return raw;
    }
    return text + detail(raw);
}

QString ConnectionErrorText(const QSqlError& error, const QString& connection)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    return DatabaseErrorText(error, db.databaseName(), SystemError(db));
}

QString CopyErrorText(const QSqlError& error, const QString& source, const QString& copy, int systemError)
{
    bool ok = false;
    switch (primaryCode(error, &ok)) {
    case CantOpen:
    case ReadOnly:
    case Perm:
    case Full:
    case IoErr:
        return DatabaseErrorText(error, copy, systemError);
    default:
        return DatabaseErrorText(error, source, systemError);
    }
}

QString FileErrorText(int err, const QString& file, bool reading)
{
    QString text;
    if (reading) {
        text = QStringLiteral("无法读取文件") + ShownPath(file) + QStringLiteral("！");
    } else {
        switch (causeOf(err)) {
        case Cause::Full:
            text = QStringLiteral("磁盘空间已满，无法写入文件") + ShownPath(file) + QStringLiteral("！") + kFreeSomeRoom;
            break;
        case Cause::SizeLimit:
            text = QStringLiteral("文件") + ShownPath(file) + QStringLiteral("超出了系统允许的文件大小，无法写入！") +
                   kRaiseTheLimit;
            break;
        case Cause::DiskCap:
            text = QStringLiteral("文件") + ShownPath(file) + QStringLiteral("超出了文件夹") + ShownPath(folderOf(file)) +
                   QStringLiteral("所在磁盘允许的单个文件大小，无法写入！") + kAnotherDisk;
            break;
        case Cause::ReadOnly:
            text = QStringLiteral("文件夹") + ShownPath(folderOf(file)) + QStringLiteral("是只读的或不允许写入，无法写入文件") +
                   ShownPath(file) + QStringLiteral("！");
            break;
        case Cause::DiskError:
            text = QStringLiteral("写入文件") + ShownPath(file) + QStringLiteral("时发生磁盘错误！");
            break;
        default:
            text = QStringLiteral("无法写入文件") + ShownPath(file) + QStringLiteral("！");
        }
    }
    return text + SystemDetail(err);
}
