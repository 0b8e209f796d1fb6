#pragma once
// A connection of its own to one database file, beside the program's two: for
// work on a copy being prepared, a file looked at before it is opened, a
// database being built. The constructor opens it (DbError naming shownAs, or
// the file, when it cannot); it is closed, and taken out of Qt's list of
// connections, when the scope ends, also when the work in it throws. Whatever
// was not committed then is rolled back. A connection belongs to the thread
// that made it; the names of those alive at one time differ.
#include <QSqlDatabase>
#include <QString>

class FileConnection {
public:
    FileConnection(const QString& name, const QString& file, const QString& shownAs = {},
                   const QString& options = {});
    ~FileConnection();
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;

    QSqlDatabase& db() { return db_; }

private:
    void close();
    QString name_;
    QSqlDatabase db_;
};
