#include "BooksLock.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The byte locked: past the bytes SQLite locks in a database file (from 1 GiB
// on, 512 of them), and within what the locks of an older network file system
// reach (2 GiB).
constexpr off_t kHeldByte = 0x40000000 + 0x10000;

// Every lock of the process, and the descriptors let go of that wait to be
// closed; the locks are taken on the window's thread, moved on a work thread.
std::mutex registryMutex;
std::vector<BooksLock*>& locks()
{
    static std::vector<BooksLock*> all;
    return all;
}
std::vector<int>& letGoOf()
{
    static std::vector<int> waiting;
    return waiting;
}

// 0, or the errno of setting or clearing the lock of the open file fd.
int lockByte(int fd, short type)
{
    struct flock byte = {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = kHeldByte;
    byte.l_len = 1;
    while (::fcntl(fd, F_OFD_SETLK, &byte) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool sameFile(int fd, const QString& name)
{
    struct stat held = {}, named = {};
    return fd >= 0 && ::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(name).constData(), &named) == 0 &&
           sameFile(held, named);
}

// Whether a descriptor of this process, other than the program's own ones of
// the books, has fd's file open: a connection of SQLite's. Where /proc cannot
// tell, it is taken to be so.
bool openElsewhere(int fd, const std::vector<int>& own)
{
    struct stat file = {};
    if (::fstat(fd, &file) != 0)
        return true;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return true;
    bool found = false;
    const int listing = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long other = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || other == listing ||
            std::find(own.begin(), own.end(), int(other)) != own.end())
            continue;
        struct stat st = {};
        if (::fstat(int(other), &st) == 0 && sameFile(st, file)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Closes each descriptor let go of whose file no connection has open any more
// (registryMutex held). The program's own descriptors of books files, held or
// let go of, are no connection.
void closeUnused()
{
    std::vector<int>& waiting = letGoOf();
    std::vector<int> own = waiting;
    for (const BooksLock* lock : locks())
        own.push_back(lock->descriptor());
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (!openElsewhere(*it, own)) {
            ::close(*it);
            std::erase(own, *it);
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
}

// Lets go of the descriptor fd of a books file, never closing it while a
// connection of the process may have the file open (registryMutex held).
void letGo(int fd)
{
    if (fd < 0)
        return;
    lockByte(fd, F_UNLCK);
    letGoOf().push_back(fd);
    closeUnused();
}

// A descriptor of the file `name` leads to, open for writing, with the byte
// locked; -1 with result saying why not.
int lockedDescriptor(const QString& name, BooksLock::Result& result)
{
    using Outcome = BooksLock::Outcome;
    // Not blocking on opening: a FIFO under the name holds nothing up.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        switch (err) {
        case ENOENT:
            result = {Outcome::NoFile, err};
            break;
        case EISDIR:
        case ENXIO:
            result = {Outcome::NotAFile, err};
            break;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            result = {Outcome::NotWritable, err};
            break;
        default:
            result = {Outcome::Failed, err};
        }
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISREG(st.st_mode) ? errno : 0;
        // No database: no connection of SQLite's holds it.
        ::close(fd);
        result = {err == 0 ? Outcome::NotAFile : Outcome::Failed, err};
        return -1;
    }
    const int err = lockByte(fd, F_WRLCK);
    if (err == 0) {
        result = {Outcome::Taken, 0};
        return fd;
    }
    letGo(fd);
    switch (err) {
    case EAGAIN:
    case EACCES:
        result = {Outcome::HeldByAnother, err};
        break;
    default:
        result = {BooksLock::keepsNoLocks(err) ? Outcome::NotLockable : Outcome::Failed, err};
    }
    return -1;
}
}

BooksLock::~BooksLock() { release(); }

BooksLock::Result BooksLock::take(const QString& books)
{
    const std::lock_guard guard(registryMutex);
    if (sameFile(fd_, books))
        return {Outcome::Taken, 0};
    Result result;
    const int fd = lockedDescriptor(books, result);
    if (fd < 0)
        return result;
    letGo(fd_);
    if (fd_ < 0)
        locks().push_back(this);
    fd_ = fd;
    return result;
}

bool BooksLock::holds(const QString& name) const
{
    const std::lock_guard guard(registryMutex);
    return sameFile(fd_, name);
}

void BooksLock::release()
{
    const std::lock_guard guard(registryMutex);
    if (fd_ < 0)
        return;
    letGo(fd_);
    fd_ = -1;
    std::erase(locks(), this);
}

void BooksLock::closeLetGo()
{
    const std::lock_guard guard(registryMutex);
    if (!letGoOf().empty())
        closeUnused();
}

bool BooksLock::keepsNoLocks(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL || err == ENOSYS; }

void BooksLock::setMovedHandler(std::function<void()> handler)
{
    const std::lock_guard guard(registryMutex);
    moved_ = std::move(handler);
}

BooksLock::Move::Move(const QString& books, const QString& whole)
{
    const std::lock_guard guard(registryMutex);
    for (BooksLock* lock : locks()) {
        if (!sameFile(lock->fd_, books))
            continue;
        Result result;
        const int fd = lockedDescriptor(whole, result);
        if (fd >= 0)
            followers_.push_back({lock, fd});
    }
}

BooksLock::Move::~Move()
{
    const std::lock_guard guard(registryMutex);
    for (const Follower& f : followers_)
        letGo(f.fd);
}

void BooksLock::Move::done()
{
    std::vector<std::function<void()>> heard;
    {
        const std::lock_guard guard(registryMutex);
        for (const Follower& f : followers_) {
            // A lock let go of meanwhile is no longer in the list.
            if (std::find(locks().begin(), locks().end(), f.lock) == locks().end()) {
                letGo(f.fd);
                continue;
            }
            letGo(f.lock->fd_);
            f.lock->fd_ = f.fd;
            if (f.lock->moved_)
                heard.push_back(f.lock->moved_);
        }
        followers_.clear();
    }
    for (const auto& handler : heard)
        handler();
}
