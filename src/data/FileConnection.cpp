#include "FileConnection.h"
#include "DatabaseErrorText.h"
#include "Sql.h"
#include <QSqlError>

FileConnection::FileConnection(const QString& name, const QString& file, const QString& shownAs,
                               const QString& options)
    : name_(name), db_(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name))
{
    db_.setConnectOptions(options);
    db_.setDatabaseName(file);
    if (!db_.open()) {
        // The driver closes a connection that fails to open: no errno is left.
        const QString text = DatabaseErrorText(db_.lastError(), shownAs.isEmpty() ? file : shownAs, 0);
        close();
        throw DbError(text);
    }
}

FileConnection::~FileConnection() { close(); }

void FileConnection::close()
{
    db_.close();
    // Qt removes a connection only once no handle of it is left.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}
