#include "SingleInstance.h"
#include "DataFolder.h"
#include "DatabaseErrorText.h"
#include "DurableFile.h"
#include "Sql.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A name of the program's own for what tells one shop from another.
QString keyed(const QString& shop)
{
    const QByteArray key = QCryptographicHash::hash(shop.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("ylmobile-%1-%2").arg(getuid()).arg(QString::fromLatin1(key));
}

// The folder the locks are kept in: the system's temporary folder. Qt gives an
// empty name (the current folder) for one that does not exist; the lock is
// then looked for where the system says all the same, and cannot be made.
QString lockFolder()
{
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty())
        return temp;
    const QString set = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(QDir(set.isEmpty() ? QStringLiteral("/tmp") : set).absolutePath());
}
}

// A lock a running copy holds as long as it runs: the system lets go of it
// when the process ends, however it ends.
class SingleInstance::Lock {
public:
    enum class Outcome {
        Taken,
        HeldByAnother,   // a running copy holds it
        FolderFailed,    // no file could be made or written in the folder (why: error())
        FileFailed,      // something under the file's name cannot be used (why: error(), 0 when no errno says)
        Linked           // the file's name is one of several names of a file
    };
    virtual ~Lock() = default;
    virtual Outcome take() = 0;
    // What the start is told where take() failed.
    virtual QString failure(Outcome outcome) const = 0;
    int error() const { return error_; }

protected:
    Outcome failed(Outcome outcome, int err)
    {
        error_ = err;
        return outcome;
    }

private:
    int error_ = 0;
};

// A lock file of the program's: a file in the temporary folder that the copy
// holds an flock() on for as long as it runs. The file shows a running copy
// only while one holds it: a file that no process holds is the program's to
// take, whatever it says (left by a copy that crashed, or left empty or half
// written by a power cut in the first moments of a start). A cleaner of old
// temporary files may remove it under a running copy: the folders' locks
// (FolderLock) keep a second copy out all the same.
class SingleInstance::LockFile : public SingleInstance::Lock {
public:
    LockFile(QString folder, const QString& name)
        : folder_(std::move(folder)), path_(folder_ + u'/' + name + QStringLiteral(".lock"))
    {
    }
    ~LockFile() override { release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    Outcome take() override;
    QString failure(Outcome outcome) const override
    {
        if (outcome == Outcome::Linked)
            return LockFileLinkedText(path_);
        if (outcome == Outcome::FileFailed)
            return LockFileErrorText(error(), path_);
        return LockFolderErrorText(error(), folder_);
    }

private:
    QByteArray name() const { return QFile::encodeName(path_); }
    void release();

    QString folder_;
    QString path_;
    int fd_ = -1;
};

SingleInstance::Lock::Outcome SingleInstance::LockFile::take()
{
    const QByteArray file = name();
    for (;;) {
        // Opened without O_EXCL: a file already there is taken as it is once
        // no process holds it. Links are not followed, and nothing but a plain
        // file is opened for good.
        const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int err = errno;
            struct stat there = {};
            return failed(::lstat(file.constData(), &there) == 0 ? Outcome::FileFailed : Outcome::FolderFailed, err);
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            const int err = S_ISREG(opened.st_mode) ? errno : 0;
            ::close(fd);
            return failed(Outcome::FileFailed, err);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK)
                return Outcome::HeldByAnother;
            return failed(Outcome::FileFailed, err);
        }
        // The copy that held the file last removes it as it ends: the file
        // taken must be the one under the name now, else this starts again.
        struct stat named = {};
        const int err = ::stat(file.constData(), &named) == 0 ? 0 : errno;
        if (err != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            ::close(fd);
            if (err == 0 || err == ENOENT)
                continue;
            return failed(Outcome::FileFailed, err);
        }
        // A name that is a hard link of another file (the user's, made under
        // the lock's name) is not the program's to write: it is told and left.
        if (named.st_nlink > 1) {
            ::close(fd);
            return failed(Outcome::Linked, 0);
        }
        // Who holds it, as Qt's lock files say it (an older copy of the
        // program reads it so). Where that cannot be written the disk is full.
        const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n' +
                                  QCoreApplication::applicationName().toUtf8() + '\n' +
                                  QSysInfo::machineHostName().toUtf8() + '\n';
        const ssize_t written = ::ftruncate(fd, 0) == 0 ? ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) : -1;
        if (written != holder.size()) {
            const int err = written < 0 ? errno : ENOSPC;
            ::unlink(file.constData());
            ::close(fd);
            return failed(Outcome::FolderFailed, err);
        }
        fd_ = fd;
        return Outcome::Taken;
    }
}

void SingleInstance::LockFile::release()
{
    if (fd_ < 0)
        return;
    // Removed while still held, and only while it is the file under the name.
    const QByteArray file = name();
    struct stat held = {}, named = {};
    if (::fstat(fd_, &held) == 0 && ::stat(file.constData(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        ::unlink(file.constData());
    ::close(fd_);
    fd_ = -1;
}

// An flock() on a folder of the books, held as long as the copy runs. A
// folder stays where a lock file in the temporary folder may go, needs
// nothing written, and is no file of SQLite's: its descriptor is the
// program's own, whose closing drops no lock of the books' connections.
class SingleInstance::FolderLock : public SingleInstance::Lock {
public:
    explicit FolderLock(QString folder) : folder_(std::move(folder)) {}
    ~FolderLock() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome take() override
    {
        const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return failed(Outcome::FolderFailed, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            return err == EWOULDBLOCK ? Outcome::HeldByAnother : failed(Outcome::FolderFailed, err);
        }
        fd_ = fd;
        return Outcome::Taken;
    }
    QString failure(Outcome) const override { return DataFolderLockErrorText(error(), folder_); }

private:
    QString folder_;
    int fd_ = -1;
};

namespace {
// The running copy listens under the name of each lock it holds, in the
// abstract namespace of local sockets: no file in the temporary folder that a
// cleaner could remove stands for it.
void askToComeToTheFront(const QString& name)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name);
    if (socket.waitForConnected(2000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
}

QString folderLockName(const QString& folder) { return keyed(QStringLiteral("folder ") + folder); }
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}
SingleInstance::~SingleInstance() { ReleaseInstanceMutex(); }

QString SingleInstance::lockName()
{
    // One shop per data folder: two installations with their own folders do not
    // block each other, and two names of one folder (a link) are one folder. A
    // folder whose books are a link to another folder's books is one shop with
    // that folder: a compaction or a restore writes its copies beside the books,
    // where the other copy of the program would take them for its own leftovers.
    return keyed(DurableFile::canonicalName(DataFolder::file(QStringLiteral("ylmobile.db"))));
}

QString SingleInstance::fileLockName()
{
    // Two folders whose books are one file by two names (a hard link) are one
    // shop too: the file is known by its disk and number. A compaction or a
    // restore gives the books a new file, and this name with it; the name
    // above stays, so a copy started after either still finds this one.
    const std::optional<DurableFile::FileId> books = DurableFile::fileId(DataFolder::file(QStringLiteral("ylmobile.db")));
    if (!books)
        return {};
    return keyed(QStringLiteral("file %1 %2").arg(books->device).arg(books->inode));
}

QStringList SingleInstance::lockedFolders()
{
    QStringList folders;
    const QString books = DurableFile::realFile(DataFolder::file(QStringLiteral("ylmobile.db")));
    for (const QString& folder : {DataFolder::path(), QFileInfo(books).absolutePath()}) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !folders.contains(canonical))
            folders << canonical;
    }
    // Taken in one order by every copy: two starts at one moment never hold
    // one folder each and refuse each other.
    folders.sort();
    return folders;
}

bool SingleInstance::take(std::unique_ptr<Lock> lock, const QString& name)
{
    const Lock::Outcome outcome = lock->take();
    if (outcome == Lock::Outcome::Taken) {
        locks_.push_back(std::move(lock));
        names_ << name;
        return true;
    }
    ReleaseInstanceMutex();
    // Only a lock that a running copy holds means another copy: a lock that
    // cannot be made (a full disk, a missing folder), or something else under
    // its name, is told.
    if (outcome != Lock::Outcome::HeldByAnother)
        throw DbError(lock->failure(outcome));
    askToComeToTheFront(name);
    return false;
}

bool SingleInstance::CheckSingleInstance()
{
    QStringList names{lockName()};
    if (const QString file = fileLockName(); !file.isEmpty())
        names << file;
    const QString temp = lockFolder();
    for (const QString& name : names)
        if (!take(std::make_unique<LockFile>(temp, name), name))
            return false;
    // The folders once the temporary folder's locks are held: a start that
    // cannot make those leaves the data folder as it found it. The start
    // makes the data folder anyway; the copy holds it from the start on.
    if (!QFileInfo(DataFolder::path()).isDir())
        DataFolder::makePrivateFolder(DataFolder::path());
    for (const QString& folder : lockedFolders())
        if (!take(std::make_unique<FolderLock>(folder), folderLockName(folder)))
            return false;
    for (const QString& name : std::as_const(names_)) {
        auto* server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
        server->listen(name);
        connect(server, &QLocalServer::newConnection, this, [this, server] {
            while (QLocalSocket* s = server->nextPendingConnection()) {
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (s->readAll().startsWith("raise"))
                        emit raiseRequested();
                });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        servers_ << server;
    }
    return true;
}

void SingleInstance::ReleaseInstanceMutex()
{
    for (QLocalServer* server : std::as_const(servers_)) {
        server->close();
        delete server;
    }
    servers_.clear();
    locks_.clear(); // each lets go of its file or folder as it goes
    names_.clear();
}

void RaiseTopWindow()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->isWindow() && !t->parentWidget()) { w = t; break; }
    }
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}
