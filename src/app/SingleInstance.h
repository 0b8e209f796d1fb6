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
// copy holds lock files in a folder of its user's that no other user can
// write in, named after its books (which the first start has not made yet),
// and a lock of the books' file itself (BooksLock), which no cleaner of old
// temporary files removes and which keeps out another user's copy. After a
// restore or a compaction the lock file and the name the copy answers under
// follow the books' new file.
#include "Sql.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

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

    // Where the lock files are kept, and what a failure there names.
    struct LockPlace {
        QString folder;            // empty where there is none (another user took its name)
        QString told;              // the folder a failure names: the temporary folder for a folder made in it
        int error = 0;             // why the folder could not be made, as the system said; 0: made, or taken
        bool inTemporary = false;  // the private folder made in the temporary folder
    };
    // The folder the lock files are kept in (the user's runtime folder, or a
    // private folder of the user's in the temporary folder, made where it is
    // missing); empty where another user took the name of that folder.
    static QString lockFolder();

signals:
    void raiseRequested();     // another copy was started

private:
    class LockFile;
    // Asks the copy that holds the books to come to the front under each of
    // names: false once one did; BooksInUse otherwise, naming the user whose
    // copy it is (this user's, where a lock file of the user's own folder
    // told). Every lock is let go.
    bool raiseOrRefuse(const QStringList& names, bool thisUsersCopy);
    void listen(const QString& name);
    // Holds the lock file of the books' file as it is now and listens under
    // its name, letting go of those of the file the books had before.
    void followBooks();

    LockPlace place_;
    std::unique_ptr<LockFile> nameLock_;   // by the books' name
    std::unique_ptr<LockFile> fileLock_;   // by the books' file, which it follows
    QString fileName_;                     // the name the copy answers under for the books' file
    std::unique_ptr<BooksLock> books_;
    RaiseListener* listener_ = nullptr;
};

// Brings the program's top window (a dialog in front, or the main window) to the front.
void RaiseTopWindow();
