#pragma once
// One copy of the program per books: per books' file, by whatever name it is
// reached (the data folder by a link, books that are a link to another
// folder's books, one file by two names), and per data folder. Separate books
// run as separate copies, wherever their files lie. A second copy asks the
// running one to come to the front and ends without a word; where that does
// not get through (another user's copy, a copy that does not answer), it says
// that the books are in use and by whom where that is known, and the start
// ends with a code that says it failed.
//
// Only a running copy holds a lock, and the system lets go of it when the copy
// ends, however it ends: a lock file that none holds (left by a copy that
// crashed, or left empty by a power cut) does not stand in the way. A running
// copy holds lock files in the temporary folder, named after its user and its
// books (which the first start has not made yet), and a lock of the books'
// file itself (BooksLock), which no cleaner of old temporary files removes.
#include "Sql.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class BooksLock;
class RaiseListener;

// The books are in use by another copy that could not be brought to the front.
class BooksInUse : public DbError {
public:
    using DbError::DbError;
};

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only running copy (and it now holds the locks);
    // false after the running copy came to the front at its asking. Throws
    // DbError: the books are in use by a copy that did not come to the front
    // (BooksInUse); a lock file cannot be made in the temporary folder (naming
    // it and why) or what is under its name cannot be used (a folder, a file
    // that cannot be written, a hard link of another file, which is left as it
    // is); a file system that keeps no locks; the books' file cannot be locked.
    bool CheckSingleInstance();
    // Holds the books' file once it is there (the first start makes it after
    // the check): the same answers as the check.
    bool HoldBooks();
    void ReleaseInstanceMutex();

    // The same for the program's start, which tells what stops it: kGoOn, or
    // the code the start ends with: 0 once the running copy came to the
    // front; 2 where the books are in use by a copy that did not (a warning
    // says so); 1 where a lock could not be had (an error says why).
    static constexpr int kGoOn = -1;
    int StartCheck();
    int StartHoldBooks();

    // Named after the program's user and its books' name, links resolved.
    static QString lockName();
    // Named after the user and the books' file itself (empty while there is
    // none): every name of it gives this one.
    static QString fileLockName();
    // What the start tells where the books' file has more than one name (hard
    // links): SQLite keeps a log for each name. Empty otherwise.
    static QString BooksNamesText();

signals:
    void raiseRequested();     // another copy was started

private:
    class LockFile;
    // Asks the copy that holds the books to come to the front under each of
    // names: false once one did; BooksInUse otherwise. Every lock is let go.
    bool raiseOrRefuse(const QStringList& names);
    void listen(const QString& name);

    std::vector<std::unique_ptr<LockFile>> lockFiles_;
    std::unique_ptr<BooksLock> books_;
    RaiseListener* listener_ = nullptr;
};

// Brings the program's top window (a dialog in front, or the main window) to the front.
void RaiseTopWindow();
