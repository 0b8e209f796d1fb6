#include "SingleInstance.h"
#include "DataFolder.h"
#include "DurableFile.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>
#include <unistd.h>

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}
SingleInstance::~SingleInstance() { ReleaseInstanceMutex(); }

QString SingleInstance::lockName()
{
    // One shop per data folder: two installations with their own folders do not
    // block each other, and two names of one folder (a link) are one folder. A
    // folder whose books are a link to another folder's books is one shop with
    // that folder: a compaction or a restore writes its copies beside the books,
    // where the other copy of the program would take them for its own leftovers.
    const QString books = DataFolder::file(QStringLiteral("ylmobile.db"));
    const QString real = DurableFile::realFile(books);
    const QString shop = real != books ? real : DataFolder::canonicalPath() + QStringLiteral("/ylmobile.db");
    const QByteArray key = QCryptographicHash::hash(shop.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("ylmobile-%1-%2").arg(getuid()).arg(QString::fromLatin1(key));
}

bool SingleInstance::CheckSingleInstance()
{
    const QString name = lockName();
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(name + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0); // only a dead owner makes the lock stale
    if (!lock_->tryLock(0)) {
        lock_.reset();
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(2000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        }
        return false;
    }
    QLocalServer::removeServer(name); // a socket left by a crashed copy
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith("raise"))
                    emit raiseRequested();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

void SingleInstance::ReleaseInstanceMutex()
{
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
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
