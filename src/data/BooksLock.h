#pragma once
// A running copy of the program holds the books' file itself, by whatever
// name it was reached (a symbolic or a hard link): a lock of the file's own,
// which no cleaner of files can remove and which the system lets go of when
// the copy ends, however it ends. Another copy of the program, of this user or
// of another, finds it held and stays out of these books; books in other files
// (each shop's file in one folder, say) are locked each on its own.
//
// The lock is an advisory lock of the open file (not of the process) on one
// byte far from the bytes SQLite locks, so it neither stands in the way of
// SQLite's own locks, the program's or another program's, nor goes when a
// connection of SQLite's closes the file. Two locks of one process on one file
// stand in each other's way as two processes' do. A descriptor of the books is
// never closed while a connection of the program may have the file open: that
// close would drop the locks SQLite's connections hold on it. Let go of, it is
// closed once no other descriptor of the process has the file open; else it
// waits until the connection that has closes it and says so (closeLetGo), so
// that a file taken out of the books' place gives its room back on the disk.
#include <QString>
#include <functional>
#include <vector>

class BooksLock {
public:
    enum class Outcome {
        Taken,          // held by this lock now (or already)
        HeldByAnother,  // another process (or another lock of this one) holds it
        NoFile,         // the name leads to no file yet (the first start makes it)
        NotAFile,       // something else than a plain file under the name: nothing held
        NotWritable,    // the file cannot be opened for writing (a read-only file or disk): nothing held
        NotLockable,    // the file's file system keeps no locks (some network file systems)
        Failed          // another reason
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        int error = 0;   // the errno where the system said why
    };

    BooksLock() = default;
    ~BooksLock();
    BooksLock(const BooksLock&) = delete;
    BooksLock& operator=(const BooksLock&) = delete;

    // Takes the lock on the file the name `books` leads to (links followed),
    // letting go of another file this lock held.
    Result take(const QString& books);
    // Whether this lock holds the file `name` leads to.
    bool holds(const QString& name) const;
    bool held() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    void release();

    // Closes each descriptor let go of whose file no descriptor of the process
    // has open any more: called once a connection of the program has closed a
    // books file, as the one that held the books alone while a new file took
    // their place. Any thread.
    static void closeLetGo();

    // Whether err, from a lock asked of a file, says that its file system
    // keeps no locks (some network file systems).
    static bool keepsNoLocks(int err);

    // Heard (on the thread that made the move, a work thread maybe) once the
    // lock holds another file than before: the file that took the books' name.
    void setMovedHandler(std::function<void()> handler);

    // The books' file `books` is about to be replaced by the file `whole` (a
    // rename over it: a restore, a compaction). Every lock of this process
    // that holds the books holds `whole` as well from now, so the books are
    // held before and after the rename; done() says the rename was made, and
    // they let go of the old file. Without done() (the rename failed) they let
    // go of `whole` again and keep the old file.
    class Move {
    public:
        Move(const QString& books, const QString& whole);
        ~Move();
        Move(const Move&) = delete;
        Move& operator=(const Move&) = delete;
        void done();

    private:
        struct Follower {
            BooksLock* lock;
            int fd;
        };
        std::vector<Follower> followers_;
    };

private:
    int fd_ = -1;
    std::function<void()> moved_;
};
