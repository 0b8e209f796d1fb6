#pragma once
// Document and record numbers: a prefix of two or three capital letters, the
// document's date as yyyymmdd and a four-digit sequence ("RK202601200001").
// A window proposes the next number when it opens and after each save; the save
// makes sure the number is still free, stores it and moves the prefix's counter
// in the settings row (`baseset`.`<prefix>_Max`, the twelve digits of the highest
// stored number) on.
//
// The numbered tables are a fixed list; a prefix, table or key column outside
// it is refused with DbError (they are never taken from user input).
#include <QDate>
#include <QString>

struct DocumentNumberKind {
    QString prefix;   // "RK"
    QString table;    // "rkd"
    QString column;   // "rkid"
    QString counter() const { return prefix + QStringLiteral("_Max"); }
};

// The numbered table of a prefix and table; throws DbError for a pair outside the list.
// FK numbers two tables (`ghsyfkinfo`, `khyfkinfo`) on one counter.
const DocumentNumberKind& DocumentNumberKindOf(const QString& prefix, const QString& table, const QString& column);

// One counter numbers every table of its prefix as one series: a number drawn
// from it is free only when none of those tables carries it, and the counter only
// ever moves forward, whichever window, manager, list or dialog stores the number.

// The proposal: prefix + date + "0001" when no table of the prefix holds a number
// of that day, otherwise the prefix followed by the counter plus one; raised by one
// as often as needed until no table of the prefix carries it, so a window never
// shows (nor keys its unsaved lines by) a number that is stored already.
QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& column, const QDate& date);

// The proposal after a save that stored number: the number plus one, raised until free.
QString FollowingDocumentNumber(const QString& prefix, const QString& number);

// Save side, before the rows of the number are written (inside the save's
// transaction): returns the number, raised by one as often as needed until no
// table of its prefix carries it.
QString FreeDocumentNumber(const QString& prefix, const QString& table, const QString& column, const QString& number);

// Save side, after the rows are written: the prefix's counter moves up to the
// twelve digits of the number (also for a payment number that got no record). A
// number below the counter (of an earlier day, or drawn before another window
// stored a later one) leaves it where it stands: the counter keeps leading every
// number its tables hold, so no later proposal runs into a stored one.
void CommitDocumentNumber(const QString& prefix, const QString& number);
// Both counters of a pair in one statement (document and its payment or refund number).
void CommitDocumentNumbers(const QString& prefix, const QString& number,
                           const QString& secondPrefix, const QString& secondNumber);

// The whole number after the prefix ("RK202601200007" → 202601200007); 0 when it is no number.
qint64 DocumentNumberDigits(const QString& prefix, const QString& number);
// The prefix followed by the digits plus one.
QString RaisedDocumentNumber(const QString& prefix, const QString& number);
