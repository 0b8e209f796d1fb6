#include "RaiseChannel.h"
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr char kAsk[] = "raise\n";
constexpr char kAnswer[] = "raised\n";
// What a peer may say before its line ends.
constexpr qsizetype kLongestLine = 64;

// The address of name in the abstract namespace: a first byte of zero, then
// the name, as long as it is (no padding).
socklen_t abstractAddress(const QString& name, sockaddr_un& address)
{
    const QByteArray bytes = name.toUtf8().left(qsizetype(sizeof address.sun_path) - 1);
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
}

// Whether the process at the other end of the connected socket fd runs as
// this process's user.
bool peerIsThisUser(int fd)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

// Waits, this thread's events going on, until fd can be read or written (as
// type says) or the deadline has passed; false then.
bool waitFor(int fd, QSocketNotifier::Type type, const QDeadlineTimer& deadline)
{
    if (deadline.hasExpired())
        return false;
    QEventLoop loop;
    QSocketNotifier notifier(qintptr(fd), type);
    bool ready = false;
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        ready = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::max<qint64>(1, deadline.remainingTime()));
    loop.exec();
    return ready;
}
}

RaiseListener::RaiseListener(QObject* parent) : QObject(parent) {}

RaiseListener::~RaiseListener()
{
    while (!connections_.empty())
        close(connections_.front().fd);
    for (Listening& l : listening_) {
        delete l.notifier;
        ::close(l.fd);
    }
}

bool RaiseListener::listen(const QString& name, int* error)
{
    if (listensUnder(name))
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address;
    const socklen_t size = abstractAddress(name, address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(fd, 16) != 0) {
        if (error)
            *error = errno;
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    auto* notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    listening_.push_back({name, fd, notifier});
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] {
        const auto l = std::find_if(listening_.begin(), listening_.end(), [fd](const Listening& x) { return x.fd == fd; });
        if (l != listening_.end())
            accept(*l);
    });
    return true;
}

bool RaiseListener::listensUnder(const QString& name) const
{
    return std::any_of(listening_.begin(), listening_.end(), [&](const Listening& l) { return l.name == name; });
}

void RaiseListener::stopListening(const QString& name)
{
    const auto l = std::find_if(listening_.begin(), listening_.end(), [&](const Listening& x) { return x.name == name; });
    if (l == listening_.end())
        return;
    // Its signal may be running now: the notifier goes once back in the event loop.
    l->notifier->setEnabled(false);
    l->notifier->deleteLater();
    ::close(l->fd);
    listening_.erase(l);
}

void RaiseListener::accept(Listening& l)
{
    // A few at a time: the others wait in the system's queue for the next turn.
    for (int i = 0; i < 16; ++i) {
        const int fd = ::accept4(l.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors or memory: the connection stays queued.
                // The listener goes on, looking again a little later.
                QSocketNotifier* notifier = l.notifier;
                notifier->setEnabled(false);
                QTimer::singleShot(200, notifier, [notifier] { notifier->setEnabled(true); });
            }
            return;
        }
        // Another user's process, or more at once than a second start needs.
        if (!peerIsThisUser(fd) || connections_.size() >= size_t(kMostHeld)) {
            ::close(fd);
            continue;
        }
        auto* notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { read(fd); });
        connect(timer, &QTimer::timeout, this, [this, fd] { close(fd); });
        timer->start(kConnectionTime);
        connections_.push_back({fd, notifier, timer, {}});
    }
}

void RaiseListener::read(int fd)
{
    const auto c = std::find_if(connections_.begin(), connections_.end(), [fd](const Connection& x) { return x.fd == fd; });
    if (c == connections_.end())
        return;
    char buffer[kLongestLine];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        close(fd);
        return;
    }
    c->said.append(buffer, n);
    const qsizetype end = c->said.indexOf('\n');
    if (end < 0) {
        if (c->said.size() > kLongestLine)
            close(fd);
        return;
    }
    const bool asked = c->said.left(end + 1) == kAsk;
    if (asked)
        ::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
    if (asked)
        emit raiseRequested();
}

void RaiseListener::close(int fd)
{
    const auto c = std::find_if(connections_.begin(), connections_.end(), [fd](const Connection& x) { return x.fd == fd; });
    if (c == connections_.end())
        return;
    // Their signals may be running now: they go once back in the event loop.
    c->notifier->setEnabled(false);
    c->notifier->deleteLater();
    c->timer->stop();
    c->timer->deleteLater();
    ::close(fd);
    connections_.erase(c);
}

bool AskToComeToTheFront(const QString& name, const QDeadlineTimer& deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto answered = [&]() -> bool {
        sockaddr_un address;
        const socklen_t size = abstractAddress(name, address);
        while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
            if (errno == EINTR)
                continue;
            if (errno == EINPROGRESS) {
                int err = 0;
                socklen_t length = sizeof err;
                if (!waitFor(fd, QSocketNotifier::Write, deadline) ||
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0 || err != 0)
                    return false;
                break;
            }
            // The copy's queue is full for the moment; nobody listening
            // (ECONNREFUSED) is an answer at once.
            if (errno != EAGAIN || deadline.hasExpired())
                return false;
            QEventLoop pause;
            QTimer::singleShot(50, &pause, &QEventLoop::quit);
            pause.exec();
        }
        // Whoever took the name, only a copy of this user is believed.
        if (!peerIsThisUser(fd) || ::send(fd, kAsk, sizeof kAsk - 1, MSG_NOSIGNAL) != qsizetype(sizeof kAsk - 1))
            return false;
        QByteArray said;
        while (!said.contains('\n') && said.size() <= kLongestLine) {
            char buffer[kLongestLine];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                said.append(buffer, n);
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR) ||
                       (errno == EAGAIN && !waitFor(fd, QSocketNotifier::Read, deadline))) {
                return false;
            }
        }
        return said.startsWith(kAnswer);
    }();
    ::close(fd);
    return answered;
}

qint64 ListeningUser(const QString& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address;
    const socklen_t size = abstractAddress(name, address);
    int connected;
    while ((connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), size)) != 0 && errno == EINTR) {
    }
    // A local socket is connected at once, or not at all (its queue full).
    ucred peer = {};
    socklen_t length = sizeof peer;
    const bool told = connected == 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
                      length == sizeof peer;
    ::close(fd);
    return told ? qint64(peer.uid) : -1;
}
