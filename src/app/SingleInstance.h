#pragma once
// One copy of the program per data folder, and per books where they are a link
// to another folder's or one file with them by another name. A second copy
// asks the running one to come to the front and ends without a word. Only a
// running copy holds a lock: a lock file that none holds (left by a copy that
// crashed, or left empty by a power cut) does not stand in the way. Besides
// its lock files in the temporary folder, a running copy holds a lock on the
// data folder and on the folder of the file its books' name leads to, which
// no cleaner of old temporary files removes: a copy whose lock files were
// removed under it still keeps a second one from running on its books.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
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
    // naming the lock file when what is under its name cannot be used (a
    // folder, a file that cannot be written, a hard link of another file,
    // which is left as it is), or naming a folder of the books that cannot be
    // locked. A missing data folder is made first (the start makes it anyway).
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
    class Lock;
    class LockFile;
    class FolderLock;
    // The folders locked: the data folder and the folder of the file its
    // books' name leads to (links resolved), each that exists, in one order
    // for every copy.
    static QStringList lockedFolders();
    // Takes lock; false (every lock let go) after asking the copy that holds
    // it, listening under name, to come to the front.
    bool take(std::unique_ptr<Lock> lock, const QString& name);

    std::vector<std::unique_ptr<Lock>> locks_;
    QStringList names_;   // of the locks held, which the copy listens under
    QList<QLocalServer*> servers_;
};

// Brings the program's top window (a dialog in front, or the main window) to the front.
void RaiseTopWindow();
