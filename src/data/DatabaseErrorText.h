#pragma once
// What the user is told when a database or a file of the data folder fails:
// what failed and on which file, in the shop's words (a read-only folder, a
// full disk, a damaged file), with the driver's own text kept as a detail line.
// Errors of other kinds (a rule of a table refused a row) keep the driver's text.
#include <QSqlError>
#include <QString>

class QSqlDatabase;

// Why SQLite's last I/O error on db's connection happened: the errno of the
// system call that failed (sqlite3_system_errno), such as EFBIG for a write
// past the system's limit on a file's size (ulimit -f) or the disk's own cap
// on it, and ENOSPC for a full disk; 0 when the connection has none to say
// (closed, never failed). EFBIG is told as the system's limit where the limit
// is set and the write that failed was to end past it, as the writer noted on
// this thread (TooBigPastTheLimit), otherwise as the cap of the disk that
// holds the file's folder, naming that folder.
int SystemError(const QSqlDatabase& db);

// error came from the database file `file`; systemError is SystemError() of
// the connection it came from, read before anything else ran on it (0 where
// that connection is gone, as after an opening that failed).
QString DatabaseErrorText(const QSqlError& error, const QString& file, int systemError);
// error came from a statement on the named connection (its file is named).
QString ConnectionErrorText(const QSqlError& error, const QString& connection);
// error came from copying the database `source` into the file `copy` (a backup):
// what could not be written or made is the copy, what could not be read the source.
QString CopyErrorText(const QSqlError& error, const QString& source, const QString& copy, int systemError);
// Writing (or, with reading, reading) file failed with the given errno.
QString FileErrorText(int err, const QString& file, bool reading = false);
// Whether the disk that holds file has next to nothing left: a write there that
// failed without saying why (an I/O error) failed for want of room.
bool DiskNearlyFull(const QString& file);
