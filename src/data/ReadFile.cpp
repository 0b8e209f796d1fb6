#include "ReadFile.h"
#include "CopyNames.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include "Sql.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// SQLite's locks on a database file stand on bytes from 1 GiB on, whatever the
// file's size: the pending byte, the reserved byte, then the shared range.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;
constexpr off_t kLockBytes = 2 + kSharedSize;

// The one of held that is the file st describes; empty when none is.
QString heldAs(const struct stat& st, const QStringList& held)
{
    for (const QString& f : held) {
        struct stat other;
        if (::stat(QFile::encodeName(f).constData(), &other) == 0 && other.st_dev == st.st_dev &&
            other.st_ino == st.st_ino)
            return f;
    }
    return {};
}

// Opens file for reading again by its name, where the system shows no
// descriptor as a name (/proc is not mounted, as in some containers); -1 with
// *refusal said when it cannot be. The file opened is used only when it is the
// one looked at, `looked`, by its disk and number: that one is neither special
// nor one of the program's own. Should another file have come under the name
// meanwhile, it is refused; where it is one of `held`, its descriptor is left
// open for the rest of the run, since closing it would drop the locks of the
// program's connections on it.
int openedAgainByName(const QString& file, const struct stat& looked, const QStringList& held, QString* refusal)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *refusal = FileErrorText(errno, file, true);
        return -1;
    }
    struct stat opened;
    const bool known = ::fstat(fd, &opened) == 0;
    if (known && opened.st_dev == looked.st_dev && opened.st_ino == looked.st_ino)
        return fd;
    if (known && heldAs(opened, held).isEmpty())
        ::close(fd);
    *refusal = QStringLiteral("无法读取文件【") + QDir::toNativeSeparators(file) +
               QStringLiteral("】，因为打开它时它被换成了另一个文件！\n请重新选择该文件后再试。");
    return -1;
}

// file is to be read as a database's and is no plain file.
QString notPlain(const QString& file, mode_t mode)
{
    return QStringLiteral("无法读取文件【") + QDir::toNativeSeparators(file) + QStringLiteral("】，因为它是一个") +
           CopyNames::KindOf(mode) + QStringLiteral("，不是普通的文件！");
}
}

ReadFile::ReadFile(const QString& file, const QStringList& held) : file_(file)
{
    // A descriptor of the name alone (O_PATH): opening it neither reads the
    // file nor waits on it, and closing it drops none of this process's locks.
    const int path = ::open(QFile::encodeName(file).constData(), O_PATH | O_CLOEXEC);
    if (path < 0)
        throw DbError(FileErrorText(errno, file, true));
    struct stat st;
    QString refusal;
    if (::fstat(path, &st) != 0)
        refusal = FileErrorText(errno, file, true);
    else if (!S_ISREG(st.st_mode))
        refusal = notPlain(file, st.st_mode);
    else if (const QString own = heldAs(st, held); !own.isEmpty())
        refusal = QStringLiteral("无法读取文件【") + QDir::toNativeSeparators(file) +
                  QStringLiteral("】，因为它就是本程序正在使用的文件【") + QDir::toNativeSeparators(own) +
                  QStringLiteral("】！");
    if (refusal.isEmpty()) {
        // The file looked at, opened through that descriptor, whatever has
        // come under its name since. Where /proc is not there, by its name.
        fd_ = ::open(QByteArray("/proc/self/fd/" + QByteArray::number(path)).constData(),
                     O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0 && errno == ENOENT)
            fd_ = openedAgainByName(file, st, held, &refusal);
        else if (fd_ < 0)
            refusal = FileErrorText(errno, file, true);
    }
    ::close(path);
    if (!refusal.isEmpty())
        throw DbError(refusal);
}

ReadFile::~ReadFile() { ::close(fd_); }

QPair<qint64, qint64> ReadFile::written() const
{
    struct stat st = {};
    ::fstat(fd_, &st);
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool ReadFile::lockShared() const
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

bool ReadFile::lockedElsewhere() const
{
    struct flock l = {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = kPendingByte;
    l.l_len = kLockBytes;
    return ::fcntl(fd_, F_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

bool ReadFile::logModeByHeader() const
{
    unsigned char versions[2] = {};
    return ::pread(fd_, versions, 2, 18) == 2 && (versions[0] == 2 || versions[1] == 2);
}

bool ReadFile::lock(short type, long long start, long long length) const
{
    struct flock l = {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(start);
    l.l_len = off_t(length);
    while (::fcntl(fd_, F_SETLK, &l) != 0) {
        if (errno == EAGAIN || errno == EACCES)
            return false;
        if (errno != EINTR)
            throw DbError(FileErrorText(errno, file_, true));
    }
    return true;
}
