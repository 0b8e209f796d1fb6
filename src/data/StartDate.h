#pragma once
// The shop's start date (baseset.StartDate): the day the program first ran
// with stock in the database. It is written only while it is empty or not a
// date, always with today; once written it guards against a computer date set
// back before it, which would date new documents wrongly.
#include <QString>

// True when the stock table holds at least one row.
bool StockHasRows();

// The login's check: with stock, a stored date later than today gives false
// and the stored text; a missing or unreadable date is stamped with today.
// Without stock nothing is read or written. Throws DbError.
bool CheckStartDate(QString* storedText);

// The main window's close: with stock, stamps today when no date is stored.
void StampStartDate();
