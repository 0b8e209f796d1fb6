#pragma once
// What the benchmarks share: the five-year shop opened for a run, plain prepared
// statements for the bare side, the bare reading of a list's rows, the rows a
// side wrote (SQLite's total_changes() on the main connection), the rounds of
// two sides timed in turn, measurements in a process of their own, and the
// results as rows of the README's tables.
#include "FiveYearShop.h"
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class ScriptedMessages;
class TDBGrid;
class TDocumentManager;
class TDocumentWindow;
class TfrmMain;

// Rows changed on the main connection since it opened.
qint64 TotalChanges();
double Median(QList<double> v);
// One line: what was timed, its median, fastest and slowest run in milliseconds.
void PrintTimes(const char* what, const QList<double>& v);

// A statement of the bare side prepared on the main connection, and a run of it
// with its values; both throw DbError.
QSqlQuery Prepare(const char* sql);
void Run(QSqlQuery& q, std::initializer_list<QVariant> values);

// The bare side of a list: the rows of a statement read through SQLite's own
// API on the main connection, the way the program's lists read them: each
// value looked up once, numbers as numbers, texts as their UTF-8 bytes (the
// form a list keeps them in), nothing else made of them. The values bind as
// the program binds them (texts as UTF-8, whole numbers, reals, NULL).
// limit: the statement stepped over its first rows only; every row when
// negative. Returns the rows read; throws DbError.
qint64 BareRead(const QString& sql, const QVariantList& params = {}, qint64 limit = -1);
// A statement run the same way (what a window writes before it lists); the
// rows it changed.
qint64 BareRun(const QString& sql, const QVariantList& params = {});
// The named columns of every row of a statement, read the same way, for a bare
// side that writes or draws them: numbers as numbers, texts as QString from
// their UTF-8 bytes, NULL as a null QVariant. Throws DbError.
QList<QVariantList> BareRows(const QString& sql, const QStringList& columns);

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

// Runs the event loop until done() holds (or five minutes passed).
void LoopUntil(const std::function<bool()>& done);

// The first paint of a list window as the user meets it: from start(), which
// asks for the window (builds and shows it), until its grid has painted rows
// and that paint has gone through the event loop. The milliseconds.
double TimeFirstPaint(const std::function<TDBGrid*()>& start);

// Measurements in a process of their own: the benchmark starts itself again
// with "--child" and the arguments, and gets back its standard output's
// lines (DbError when the child fails).
bool IsChild(int argc, char** argv);
QStringList RunChild(const QStringList& arguments);
// In a child: the shop copied into folder opened as the program opens it (the
// run's clock, operator and computer name set), and for StartAsAfterLogin
// also what a running program has before the user opens a list: the main
// window shown maximised (menus, toolbar, navigation pictures) as after the
// login.
void OpenAsProgram(const QString& folder, const QString& computerName = FiveYearShop::ComputerName());
// The main window shown maximised, as after the login, on the open books.
std::unique_ptr<TfrmMain> ShowMainWindow();
std::unique_ptr<TfrmMain> StartAsAfterLogin(const QString& folder,
                                           const QString& computerName = FiveYearShop::ComputerName());
// "key=value" pairs of a child's line.
QHash<QString, QString> LineFields(const QString& line);

// The first paint of a document manager or account list, each side in a fresh
// process of its own ("--child <folder> <kind> program|bare"). The rows
// compared are what the window needs before it paints: the first screen of
// documents (DM->AQRTemp) and the current one's lines or records
// (DM->AQRTemp2); where the window read on before its paint (a short list
// read whole while idle), that reading is its own. In the parent: the child's
// milliseconds and rows.
struct ChildReading {
    double ms = 0;
    qint64 rows = 0;
};
ChildReading ManagerFirstPaint(const QString& folder, int kind, bool program);
// In the child: the window make(kind) builds, over the main window as after
// the login, timed until its list has painted rows; or bare(kind), the bare
// reading of the same rows, timed on the books. Returns the exit code.
int ManagerFirstPaintChild(char** argv, const std::function<TDocumentManager*(int kind)>& make,
                           const std::function<qint64(int kind)>& bare);

// The results as rows of the README's tables, to paste: what was measured (its
// rounds), the rows read, the program's and the bare side's medians, their
// ratio, the target and whether it was met. bare < 0: no bare side.
struct TableRow {
    QString what;
    qint64 rows = -1;         // < 0: not a reading
    double program = 0;
    double bare = -1;
    QString target;
    bool met = true;
    QString unit = QStringLiteral("ms");
};
void PrintTable(const QString& title, int rounds, const QList<TableRow>& rows);
