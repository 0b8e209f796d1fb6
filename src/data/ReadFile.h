#pragma once
// A database file read as SQLite's own readers read it: opened without waiting
// on anything, held under SQLite's shared lock while it is read, and asked
// whether a program elsewhere holds it.
#include <QPair>
#include <QString>
#include <QStringList>

// A file a copy reads, open for reading as long as it lives. Only a plain
// file is opened: the open of a FIFO waits until a program writes into it, a
// device's may set it going, and neither is a database. Nor is a file of
// `held` (files the program's own connections have open, by any name, a hard
// link too): closing a descriptor of a file drops every lock this process
// holds on it, SQLite's among them, which keep other programs from writing or
// resetting it under those connections. The name is first taken without
// opening the file (which neither waits on it nor drops a lock when let go),
// what it names is looked at, and only that file is then opened for reading:
// through /proc, or where /proc is not mounted by its name again, used only
// when it gives the file looked at.
// A failure or a refusal throws DbError naming the file.
class ReadFile {
public:
    explicit ReadFile(const QString& file, const QStringList& held = {});
    ~ReadFile();
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    int fd() const { return fd_; }
    const QString& name() const { return file_; }

    // The size and the moment of the last write, which change with any write.
    QPair<qint64, qint64> written() const;

    // Takes SQLite's shared lock, as its readers do: a read lock on the pending
    // byte first (refused while a writer holds it to write the file), then on
    // the shared range, which keeps any writer from writing the file until the
    // lock goes, then the pending byte is let go. Tried as long as a
    // connection of the program waits for a lock; false when it could not be
    // had. The lock goes when the file is closed: this process must not open
    // and close the file otherwise meanwhile, which would drop it.
    bool lockShared() const;

    // Whether a connection of another process holds one of SQLite's locks on
    // the file (this process's own do not count).
    bool lockedElsewhere() const;

    // Whether the file's header has it opened in write-ahead-log mode.
    bool logModeByHeader() const;

private:
    bool lock(short type, long long start, long long length) const;

    QString file_;
    int fd_ = -1;
};
