#pragma once
// How a second start asks the running copy to come to the front: a local
// socket under a name of the abstract namespace (no file, so no cleaner of
// temporary files can take it away). Any process of the computer may connect
// to such a name: the copy serves only processes of its own user (the peer's
// credentials, which the system vouches for), holds only a few connections at
// once, and closes each after its one line or a short while. The second start
// on its side believes only a peer of its own user that answers.
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <vector>

class QSocketNotifier;
class QTimer;

class RaiseListener : public QObject {
    Q_OBJECT
public:
    explicit RaiseListener(QObject* parent = nullptr);
    ~RaiseListener() override;

    // Listens under name as well; false (with the errno) where the name
    // cannot be had, as when another process took it first.
    bool listen(const QString& name, int* error = nullptr);
    bool listensUnder(const QString& name) const;
    // No longer listens under name (the name is free for another process).
    void stopListening(const QString& name);

    // At most this many connections are held at once; a connection that has
    // not said its line by kConnectionTime ms is closed.
    static constexpr int kMostHeld = 4;
    static constexpr int kConnectionTime = 2000;
    int connectionsHeld() const { return int(connections_.size()); }

signals:
    void raiseRequested();

private:
    struct Listening {
        QString name;
        int fd;
        QSocketNotifier* notifier;
    };
    struct Connection {
        int fd;
        QSocketNotifier* notifier;
        QTimer* timer;
        QByteArray said;
    };
    void accept(Listening& l);
    void read(int fd);
    void close(int fd);

    std::vector<Listening> listening_;
    std::vector<Connection> connections_;
};

// Asks the copy listening under name to come to the front, waiting for its
// answer until the deadline while this thread's events go on; true once a
// peer of this user said it did.
bool AskToComeToTheFront(const QString& name, const QDeadlineTimer& deadline);

// The user (uid) of the process that listens under name, as the system vouches
// for it; -1 where none listens or it cannot be told.
qint64 ListeningUser(const QString& name);
