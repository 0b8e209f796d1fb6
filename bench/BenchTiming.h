#pragma once
// What the benchmarks share: the rows a side wrote (SQLite's total_changes() on
// the main connection) and the medians they print.
#include <QList>
#include <QtGlobal>

// Rows changed on the main connection since it opened.
qint64 TotalChanges();
double Median(QList<double> v);
// One line: what was timed, its median, fastest and slowest run in milliseconds.
void PrintTimes(const char* what, const QList<double>& v);
