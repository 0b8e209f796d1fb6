#pragma once
// What the benchmarks share: the five-year shop opened for a run, plain prepared
// statements for the bare side, the rows a side wrote (SQLite's total_changes()
// on the main connection), and the rounds of two sides timed in turn.
#include "FiveYearShop.h"
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <initializer_list>

class ScriptedMessages;
class TDBGrid;
class TDocumentWindow;

// Rows changed on the main connection since it opened.
qint64 TotalChanges();
double Median(QList<double> v);
// One line: what was timed, its median, fastest and slowest run in milliseconds.
void PrintTimes(const char* what, const QList<double>& v);

// A statement of the bare side prepared on the main connection, and a run of it
// with its values; both throw DbError.
QSqlQuery Prepare(const char* sql);
void Run(QSqlQuery& q, std::initializer_list<QVariant> values);

// The run's clock (the shop's today), operator and computer name, and the shop
// copied into folder and opened; its figures are printed.
FiveYearShopFigures OpenBenchShop(const QString& folder, double scale, const QString& computerName);

// The main of a document-save benchmark: "[rounds] [scale]" from the command line
// (20 and 1 by default), windows offscreen with scripted messages, the shop opened
// on a fresh copy, then body(rounds), which gives the ratio. Exits with 0 within
// the target, 1 above it, 2 on an error.
int RunSaveBench(int argc, char** argv, const QString& computerName, double target,
                 const std::function<double(int rounds, ScriptedMessages& messages)>& body);

// 完成 in a document window whose lines and boxes are filled: the confirmation
// answered at once, timed from the click to the success message (savedText,
// DbError when another message ends it); the rows it changed in rows.
double TimeCompletion(TDocumentWindow& window, ScriptedMessages& messages, const QString& savedText, qint64& rows);

// One side of a round: its milliseconds, and the rows it changed in rows.
using BenchSide = std::function<double(int round, qint64& rows)>;
// Runs rounds of both sides, the program first in even rounds and the bare side
// first in odd ones; both must change the same number of rows (DbError
// otherwise). Prints the rows per document, both sides' times and their ratio
// against the target; returns the ratio.
double CompareSides(int rounds, const QString& perDocument, const char* programWhat, const BenchSide& program,
                    const BenchSide& bare, double target);

// A list as the user meets it: start() opens the window or runs a search, then
// the event loop runs until the grid's dataset holds every row (the windows
// read on while idle) and the grid has painted them, with a Down key posted to
// the grid 30 times a second meanwhile (a key held down). With titleColumn, that column's title is
// clicked as soon as start() returned (the grid sorts while it reads). Returns
// the milliseconds; longestWait gets the longest a key waited (the stall the
// user feels).
struct ListReading {
    double ms = 0;
    double longestWait = 0;
};
ListReading ReadThroughEventLoop(const std::function<TDBGrid*()>& start, int titleColumn = -1);
// A click of the left mouse button on a column title.
void ClickTitle(TDBGrid* grid, int column);
