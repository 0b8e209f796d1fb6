#pragma once
// Document and record numbers: a prefix of two or three capital letters, the
// document's date as yyyymmdd and a four-digit sequence ("RK202601200001").
// A window proposes the next number when it opens and after each save; the save
// makes sure the number is still free, stores it and moves the prefix's counter
// in the settings row (`baseset`.`<prefix>_Max`, the twelve digits of the last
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

// The proposal: prefix + date + "0001" when the kind's own table holds no number of
// that prefix and day, otherwise the prefix followed by the counter plus one.
QString NextDocumentNumber(const QString& prefix, const QString& table, const QString& column, const QDate& date);

// Save side, before the rows of the number are written (inside the save's
// transaction): returns the number, raised by one as often as needed until no row
// of its table carries it.
QString FreeDocumentNumber(const QString& prefix, const QString& table, const QString& column, const QString& number);

// Save side, after the rows are written: the prefix's counter := the twelve digits
// of the number (also for a payment number that got no record).
void CommitDocumentNumber(const QString& prefix, const QString& number);
// Both counters of a pair in one statement (document and its payment or refund number).
void CommitDocumentNumbers(const QString& prefix, const QString& number,
                           const QString& secondPrefix, const QString& secondNumber);

// As CommitDocumentNumbers, but a counter only moves forward: a number below it
// (of an earlier day) leaves it where it stands.
void RaiseDocumentCounters(const QString& prefix, const QString& number,
                           const QString& secondPrefix, const QString& secondNumber);
// One counter, only moving forward.
void RaiseDocumentCounter(const QString& prefix, const QString& number);

// The whole number after the prefix ("RK202601200007" → 202601200007); 0 when it is no number.
qint64 DocumentNumberDigits(const QString& prefix, const QString& number);
// The prefix followed by the digits plus one.
QString RaisedDocumentNumber(const QString& prefix, const QString& number);
