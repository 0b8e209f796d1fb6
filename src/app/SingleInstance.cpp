#include "SingleInstance.h"
#include "DataFolder.h"
#include "DatabaseErrorText.h"
#include "DurableFile.h"
#include "Sql.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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

// A lock file of the program's: a file in the temporary folder that the copy
// holds an flock() on for as long as it runs. The system lets go of an flock
// when its process ends, however it ends, so the file shows a running copy
// only while one holds it: a file that no process holds is the program's to
// take, whatever it says (left by a copy that crashed, or left empty or half
// written by a power cut in the first moments of a start).
class SingleInstance::LockFile {
public:
    explicit LockFile(QString path) : path_(std::move(path)) {}
    ~LockFile() { release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    enum class Outcome {
        Taken,
        HeldByAnother,   // a running copy holds it
        FolderFailed,    // no file could be made or written in the folder (why: error())
        FileFailed       // something under the file's name cannot be used (why: error(), 0 when no errno says)
    };
    Outcome take();
    int error() const { return error_; }
    void release();

private:
    QByteArray name() const { return QFile::encodeName(path_); }
    Outcome failed(Outcome outcome, int err)
    {
        error_ = err;
        return outcome;
    }

    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

SingleInstance::LockFile::Outcome SingleInstance::LockFile::take()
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

bool SingleInstance::CheckSingleInstance()
{
    QStringList names{lockName()};
    if (const QString file = fileLockName(); !file.isEmpty())
        names << file;
    const QString folder = lockFolder();
    for (const QString& name : names) {
        const QString path = folder + u'/' + name + QStringLiteral(".lock");
        auto lock = std::make_unique<LockFile>(path);
        const LockFile::Outcome outcome = lock->take();
        if (outcome == LockFile::Outcome::Taken) {
            locks_.push_back(std::move(lock));
            continue;
        }
        ReleaseInstanceMutex();
        // Only a lock that a running copy holds means another copy: a lock
        // that cannot be made (a full disk, a missing folder), or something
        // else under its name, is told.
        if (outcome == LockFile::Outcome::FolderFailed)
            throw DbError(LockFolderErrorText(lock->error(), folder));
        if (outcome == LockFile::Outcome::FileFailed)
            throw DbError(LockFileErrorText(lock->error(), path));
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(2000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        }
        return false;
    }
    for (const QString& name : names) {
        QLocalServer::removeServer(name); // a socket left by a crashed copy
        auto* server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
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
    locks_.clear(); // each lets go of its file as it goes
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
