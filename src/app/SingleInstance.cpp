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
#include <QLockFile>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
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

// Why a lock file cannot be made in folder, which QLockFile does not tell:
// the errno of making and writing a file of its size there; 0 when that works.
int whyNoLockFile(const QString& folder)
{
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/ylmobile-%1.probe").arg(getpid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const QByteArray bytes(256, '\n');
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    // A write that finds room for part of it has filled the disk.
    const int err = written == bytes.size() ? 0 : written < 0 ? errno : ENOSPC;
    ::close(fd);
    ::unlink(probe.constData());
    return err;
}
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
        auto lock = std::make_unique<QLockFile>(folder + u'/' + name + QStringLiteral(".lock"));
        lock->setStaleLockTime(0); // only a dead owner makes the lock stale
        if (lock->tryLock(0)) {
            locks_.push_back(std::move(lock));
            continue;
        }
        ReleaseInstanceMutex();
        // Only a lock that a running copy holds means another copy: a lock
        // that cannot be made (a full disk, a missing folder) is told.
        if (lock->error() != QLockFile::LockFailedError)
            throw DbError(LockFolderErrorText(whyNoLockFile(folder), folder));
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
    for (const std::unique_ptr<QLockFile>& lock : locks_)
        lock->unlock();
    locks_.clear();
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
