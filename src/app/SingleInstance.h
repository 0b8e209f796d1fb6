#pragma once
// One copy of the program per data folder, and per books where they are a link
// to another folder's or one file with them by another name. A second copy
// asks the running one to come to the front and ends without a word. Only a
// running copy holds a lock: a lock file that none holds (left by a copy that
// crashed, or left empty by a power cut) does not stand in the way.
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only running copy (and it now holds the locks);
    // false after asking the running copy to come to the front. Throws DbError
    // naming the temporary folder and why when a lock cannot be made there,
    // or naming the lock file when what is under its name cannot be used (a
    // folder, a file that cannot be written).
    bool CheckSingleInstance();
    void ReleaseInstanceMutex();

    // Named after the program and its books' name, links resolved.
    static QString lockName();
    // Named after the books' file itself (empty while there is none): every
    // name of it gives this one.
    static QString fileLockName();

signals:
    void raiseRequested();     // another copy was started

private:
    class LockFile;
    std::vector<std::unique_ptr<LockFile>> locks_;
    QList<QLocalServer*> servers_;
};

// Brings the program's top window (a dialog in front, or the main window) to the front.
void RaiseTopWindow();
