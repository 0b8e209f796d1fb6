/*
 * Makes files whole or absent with plain POSIX calls: a new name is opened with O_EXCL and mode
 * 0600, filled through writeAll, flushed with fsync, then given its final name by rename or
 * renameat2, after which syncPath flushes the folder so the new entry survives too. Every call
 * reports failure as the errno it met. writeAll also notes, through FileSizeLimit, whether an
 * EFBIG passed the size limit. realFile, canonicalName, fileId and sameFile tell which file a name
 * reaches.
 */
#include "DurableFile.h"
#include "FileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile {
namespace {
QByteArray native(const QString& file) { return QFile::encodeName(file); }

int syncPath(const QString& path, int flags)
{
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // errno is taken before close, which may change it.
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Writes all of data, going on after a signal interrupts the write. A write
// that is too large for the file is noted by where it was to end.
int writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            if (err == EFBIG)
                NoteTooBigAt(::lseek(fd, 0, SEEK_CUR) + size);
            return err;
        }
        data += n;
        size -= n;
    }
    return 0;
}
}

int createPrivate(const QString& file)
{
    // O_EXCL makes an existing name, a link too, fail with EEXIST instead of being taken over.
    const int fd = ::open(native(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    // A umask can only take rights away; this makes sure of the owner's own.
    ::fchmod(fd, 0600);
    ::close(fd);
    return 0;
}

int copyPrivate(int in, const QString& to, bool* sourceFailed, const std::function<void(qint64 copied)>& copied)
{
    if (sourceFailed)
        *sourceFailed = false;
    const int out = ::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        return errno;
    int err = 0;
    bool readFailed = false;
    char buffer[1 << 16];
    qint64 total = 0;
    for (;;) {
        // Reading goes on from wherever in is positioned; 0 bytes read ends the copy.
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            readFailed = true;
            break;
        }
        if (n == 0)
            break;
        if ((err = writeAll(out, buffer, n)) != 0)
            break;
        if (copied)
            copied(total += n);
    }
    // The flush is tried only when every write succeeded, and an error from close is kept only
    // when nothing failed before it.
    if (err == 0 && ::fsync(out) != 0)
        err = errno;
    if (::close(out) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        ::unlink(native(to).constData());
        // sourceFailed is set only on failure, so a read error can be told from a write or flush
        // error.
        if (sourceFailed)
            *sourceFailed = readFailed;
    }
    return err;
}

int flush(const QString& file) { return syncPath(file, O_RDONLY); }

int replace(const QString& from, const QString& to)
{
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return errno;
    // The folder is flushed after the rename because the new entry lives in the folder, not in the
    // file.
    return syncPath(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
}

int placeNew(const QString& from, const QString& to)
{
    const QByteArray source = native(from), target = native(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        // EINVAL or ENOSYS means RENAME_NOREPLACE is not available here; any other error, EEXIST
        // among them, is returned as it stands.
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        // A file system that cannot rename so: a second name, then the first one goes.
        if (::link(source.constData(), target.constData()) != 0)
            return errno;
        ::unlink(source.constData());
    }
    return syncPath(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
}

QString realFile(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isSymLink())
        return file;
    // A link that names nothing stands for itself.
    const QString target = info.canonicalFilePath();
    // canonicalFilePath is empty for a link whose target is gone.
    return target.isEmpty() ? file : target;
}

QString canonicalName(const QString& name)
{
    // Walk up to the part that exists, resolve it, and put the rest back.
    QString existing = QDir::cleanPath(QDir(name).absolutePath());
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        // Having reached the root with nothing existing, the cleaned absolute name is returned
        // unresolved.
        if (parent == existing)
            return QDir::cleanPath(QDir(name).absolutePath());
        rest.prepend(QFileInfo(existing).fileName());
        existing = parent;
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    for (const QString& part : rest)
        resolved += u'/' + part;
    return QDir::cleanPath(resolved);
}

std::optional<FileId> fileId(const QString& name)
{
    struct stat st = {};
    if (::stat(native(name).constData(), &st) != 0)
        return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

bool sameFile(const QString& a, const QString& b)
{
    const std::optional<FileId> first = fileId(a), second = fileId(b);
    // When either name exists, the ids decide: one missing gives an empty optional that never
    // equals a present one.
    if (first || second)
        return first == second;
    // When neither exists, the names decide: /a/link/new and /a/real/new match when link names
    // real.
    return canonicalName(a) == canonicalName(b);
}
}
