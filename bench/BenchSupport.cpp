/*
 * Gives the benchmarks their shared machinery: opening a fresh copy of the generated shop, timing
 * a program action against a bare SQLite run of the same work, driving grids through the Qt event
 * loop, and running measurements in child processes of the same executable. The bare side steps
 * statements through sqlite3 on the main connection's own handle, so both sides see one database
 * and one total_changes() counter, which CompareSides uses to check that they wrote the same rows.
 * Grid timings install a GridWatch event filter and spin LoopUntil until a condition on it holds.
 * A child prints one "FIRSTPAINT key=value" line that the parent parses with LineFields.
 */
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "DataFolder.h"
#include "MessageService.h"
#include "Sql.h"
#include "WindowServices.h"
#include "yldata.h"
#include <QApplication>
#include "TDBGrid.h"
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>
#include "TDocumentManager.h"
#include "TDocumentWindow.h"
#include "share.h"
#include "TfrmMain.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

// total_changes() keeps counting rows inserted, updated or deleted on the connection, so the
// difference of two readings is what ran between them.
qint64 TotalChanges() { return Sql::scalar(QStringLiteral("select total_changes()")).toLongLong(); }

// The list is taken by value so sorting leaves the caller's order alone. An even count averages
// the two middle values: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives (2 + 3) / 2 = 2.5. At least
// one value is needed.
double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintTimes(const char* what, const QList<double>& v)
{
    // Median, min_element and max_element all need a non-empty list.
    std::printf("%-40s median %7.2f ms   min %7.2f   max %7.2f\n", what, Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

QSqlQuery Prepare(const char* sql)
{
    // With false the connection is only looked up, not opened, so the main connection must already
    // be open.
    QSqlQuery q(QSqlDatabase::database(Sql::Main, false));
    if (!q.prepare(QString::fromUtf8(sql)))
        throw DbError(q.lastError().text());
    return q;
}

void Run(QSqlQuery& q, std::initializer_list<QVariant> values)
{
    // Values bind by position in the order given, the first to the first placeholder.
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(i++, v);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

namespace {
// The bare side's own statement on the main connection, its values bound.
class BareStatement {
public:
    // Prepares on the raw sqlite3 handle of the main connection and binds every value. A count
    // that differs from the statement's placeholders throws before anything binds: two values for
    // "where a = ? and b = ? and c = ?" report 2 values for 3 places.
    BareStatement(const QString& sql, const QVariantList& params)
    {
        db_ = Sql::connectionHandle(Sql::Main);
        if (!db_)
            throw DbError(QStringLiteral("the main connection is not open"));
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
            fail();
        if (sqlite3_bind_parameter_count(stmt_) != params.size())
            throw DbError(QStringLiteral("%1 values for the %2 places of: %3")
                              .arg(params.size()).arg(sqlite3_bind_parameter_count(stmt_)).arg(sql));
        texts_.reserve(params.size());
        for (int i = 0; i < params.size(); ++i)
            if (bind(i + 1, params[i]) != SQLITE_OK)
                fail();
    }
    // The destructor body runs before texts_ is destroyed, so the statement is finalized while the
    // buffers it was bound to still exist.
    ~BareStatement() { sqlite3_finalize(stmt_); }
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }
    // Returns true while a row is ready and false once the statement is done; any other result
    // code throws with the connection's message.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }

private:
    // SQLite numbers placeholders from 1, which is why the constructor passes i + 1. A null
    // QVariant binds NULL before its type is looked at, so a null Int does not become 0. Byte
    // arrays and texts are copied into texts_ and bound SQLITE_STATIC, so SQLite reads them in
    // place; texts_ lives as long as the statement does.
    int bind(int at, const QVariant& v)
    {
        if (v.isNull())
            return sqlite3_bind_null(stmt_, at);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Bool:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(stmt_, at, v.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(stmt_, at, v.toDouble());
        case QMetaType::QByteArray:
            texts_.append(v.toByteArray());
            return sqlite3_bind_blob(stmt_, at, texts_.last().constData(), int(texts_.last().size()), SQLITE_STATIC);
        default:   // texts, and whatever else the driver binds as its text
            texts_.append(v.toString().toUtf8());
            return sqlite3_bind_text(stmt_, at, texts_.last().constData(), int(texts_.last().size()), SQLITE_STATIC);
        }
    }
    // sqlite3_errmsg gives the message of the latest call that failed on the connection.
    [[noreturn]] void fail() const { throw DbError(QString::fromUtf8(sqlite3_errmsg(db_))); }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QList<QByteArray> texts_;   // the values bound, alive as long as the statement
};

// What the bare readings took from their values, kept where the compiler
// cannot leave the reading out.
volatile quint64 bareSink = 0;
}

// Each column value is looked up once and folded into a running sum: integers by value, reals by
// their bit pattern, blobs and texts by byte count plus first byte. Texts are fetched as UTF-8 but
// never turned into QString. The sum goes to the volatile bareSink, so the compiler must perform
// every read.
qint64 BareRead(const QString& sql, const QVariantList& params, qint64 limit)
{
    BareStatement s(sql, params);
    sqlite3_stmt* stmt = s.handle();
    const int columns = sqlite3_column_count(stmt);
    quint64 sink = 0;
    qint64 rows = 0;
    // The limit is tested before stepping, so with limit 3 the statement steps exactly three times
    // and is never asked for a fourth row; limit 0 never steps it.
    while ((limit < 0 || rows < limit) && s.step()) {
        for (int i = 0; i < columns; ++i) {
            sqlite3_value* v = sqlite3_column_value(stmt, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                sink += quint64(sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                quint64 bits;
                // memcpy takes the double's bits without type punning through a pointer.
                std::memcpy(&bits, &d, sizeof bits);
                sink += bits;
                break;
            }
            case SQLITE_NULL:
                break;
            case SQLITE_BLOB: {
                const auto* p = static_cast<const unsigned char*>(sqlite3_value_blob(v));
                const int n = sqlite3_value_bytes(v);
                sink += quint64(n) + (n ? p[0] : 0);
                break;
            }
            default: {
                const unsigned char* p = sqlite3_value_text(v);
                const int n = sqlite3_value_bytes(v);
                sink += quint64(n) + (n ? p[0] : 0);
                break;
            }
            }
        }
        ++rows;
    }
    // One write to the volatile per call, so the loop above stays free of volatile accesses.
    bareSink = bareSink + sink;
    return rows;
}

// Each requested name maps to a column index, compared case-insensitively and searched from the
// last column down, so with two columns of one name the later one is read. Rows come back in the
// statement's order with only the named columns, in the order named.
QList<QVariantList> BareRows(const QString& sql, const QStringList& columns)
{
    BareStatement s(sql, {});
    sqlite3_stmt* stmt = s.handle();
    QList<int> at;
    for (const QString& c : columns) {
        int i = sqlite3_column_count(stmt) - 1;
        while (i >= 0 && QString::fromUtf8(sqlite3_column_name(stmt, i)).compare(c, Qt::CaseInsensitive) != 0)
            --i;
        if (i < 0)
            throw DbError(QStringLiteral("no column %1 in: %2").arg(c, sql));
        at << i;
    }
    QList<QVariantList> rows;
    while (s.step()) {
        QVariantList r;
        r.reserve(at.size());
        for (int i : at) {
            sqlite3_value* v = sqlite3_column_value(stmt, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER: r << QVariant(qint64(sqlite3_value_int64(v))); break;
            case SQLITE_FLOAT: r << QVariant(sqlite3_value_double(v)); break;
            case SQLITE_NULL: r << QVariant(); break;
            // Blobs fall through to here too and come back as text made of their bytes.
            default:
                r << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                                sqlite3_value_bytes(v)));
            }
        }
        rows << r;
    }
    return rows;
}

// Steps until done and discards any rows. sqlite3_changes64 reports the rows changed by the latest
// INSERT, UPDATE or DELETE completed on the connection, which is this statement's when it is one
// of those.
qint64 BareRun(const QString& sql, const QVariantList& params)
{
    BareStatement s(sql, params);
    while (s.step()) {
    }
    return sqlite3_changes64(sqlite3_db_handle(s.handle()));
}

// The computer name, a fixed clock at 10:00 on the shop's today and the operator are all set
// before the shop opens. The progress callback flushes each line, so progress shows while a long
// build is still running.
FiveYearShopFigures OpenBenchShop(const QString& folder, double scale, const QString& computerName)
{
    SetComputerNameForTests(computerName);
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    const FiveYearShopFigures f = FiveYearShop::Open(folder, scale, [](const QString& s) {
        std::printf("%s\n", qPrintable(s));
        std::fflush(stdout);
    });
    std::printf("five-year shop (scale %g):\n%s\n", scale, qPrintable(f.text()));
    return f;
}

// Queues a single Yes answer for the confirmation, then reads total_changes() around the click, so
// rows is what the save changed. When the last message is not savedText, every message shown is
// joined into the error.
double TimeCompletion(TDocumentWindow& window, ScriptedMessages& messages, const QString& savedText, qint64& rows)
{
    messages.clear();
    messages.answers << Mb::IdYes;
    const qint64 before = TotalChanges();
    QElapsedTimer t;
    t.start();
    window.BtnSureClick();
    const double ms = t.nsecsElapsed() / 1e6;
    rows = TotalChanges() - before;
    if (messages.lastText() != savedText)
        throw DbError(QStringLiteral("the window did not save: ") + messages.texts().join(u" / "));
    return ms;
}

// Even rounds run the program first and odd rounds the bare side first, so neither side always
// runs in the state the other leaves behind.
double CompareSides(int rounds, const QString& perDocument, const char* programWhat, const BenchSide& program,
                    const BenchSide& bare, double target)
{
    QList<double> programTimes, bareTimes;
    qint64 fewest = 0, most = 0;
    for (int r = 0; r < rounds; ++r) {
        qint64 programRows = 0, bareRows = 0;
        if (r % 2 == 0) {
            programTimes << program(r, programRows);
            bareTimes << bare(r, bareRows);
        } else {
            bareTimes << bare(r, bareRows);
            programTimes << program(r, programRows);
        }
        if (programRows != bareRows)
            throw DbError(QStringLiteral("round %1: the save changed %2 rows, the bare writes %3")
                              .arg(r).arg(programRows).arg(bareRows));
        // fewest starts from round 0's count; starting from its initial 0 would make every later
        // min return 0. Counts 12, 15, 12 print as "12-15".
        fewest = r == 0 ? programRows : std::min(fewest, programRows);
        most = std::max(most, programRows);
    }
    std::printf("%d rounds per side, %s, %lld-%lld rows written per document (the same on both sides)\n", rounds,
                qPrintable(perDocument), static_cast<long long>(fewest), static_cast<long long>(most));
    PrintTimes(programWhat, programTimes);
    PrintTimes("bare writes of the same rows:", bareTimes);
    // A ratio above 1 means the program is slower: medians of 30 ms and 20 ms give 1.50.
    const double ratio = Median(programTimes) / Median(bareTimes);
    std::printf("ratio program / bare: %.2f (target: within %g)\n", ratio, target);
    return ratio;
}

int RunSaveBench(int argc, char** argv, const QString& computerName, double target,
                 const std::function<double(int rounds, ScriptedMessages& messages)>& body)
{
    // Offscreen is set only when the variable is unset or empty, so a platform chosen by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A first argument of "0" or one that is not a number gives atoi 0, which becomes 1 round;
    // with no argument 20 rounds run.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    // The temporary folder is removed when dir goes out of scope, which happens before app is
    // destroyed.
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, computerName);
        const double ratio = body(rounds, messages);
        // The data module is deleted while dir still exists, before the folder holding its copies
        // is removed.
        delete DM;
        DM = nullptr;
        return ratio <= target ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}

// Presses and releases the left button 5 pixels inside the section's left edge and halfway down
// the header. sectionViewportPosition is relative to the header's viewport, which is where both
// events are sent. sendEvent delivers them at once, so the click has been handled when this
// returns.
void ClickTitle(TDBGrid* g, int column)
{
    QHeaderView* h = g->horizontalHeader();
    QWidget* v = h->viewport();
    const QPointF at(h->sectionViewportPosition(column) + 5, h->height() / 2);
    const QPointF global = v->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &release);
}

namespace {
// When a grid paints (the first time with rows, and the last), and how long
// the keys posted to it waited.
class GridWatch : public QObject {
public:
    // The filter sits on the viewport, to see paints, and on the grid itself, to see key presses.
    GridWatch(TDBGrid* g, const QElapsedTimer& c) : grid(g), clock(c)
    {
        g->viewport()->installEventFilter(this);
        g->installEventFilter(this);
    }
    QPointer<TDBGrid> grid;
    const QElapsedTimer& clock;
    // Milliseconds on clock; -1 until a paint happens with rows in the grid.
    double firstRows = -1;
    double lastPaint = -1;
    // When each posted key was posted, in milliseconds on clock; delivered counts how many of them
    // the grid has received.
    QList<double> posted;
    int delivered = 0;
    double longestWait = 0;
    bool inside = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Sending the paint from inside the filter brings it back through this filter; inside lets
        // that nested pass through to the widget. Returning true stops the original event, so the
        // widget paints once and the time is read after the paint ran.
        if (grid && o == grid->viewport() && e->type() == QEvent::Paint && !inside) {
            // The paint runs here, so the time taken is after it.
            inside = true;
            QCoreApplication::sendEvent(o, e);
            inside = false;
            lastPaint = clock.nsecsElapsed() / 1e6;
            if (firstRows < 0 && grid->RowCount() > 0)
                firstRows = lastPaint;
            return true;
        }
        // Presses are paired with posted times in order: the nth KeyPress seen is the nth key
        // posted. Presses beyond the posted count are ignored.
        if (grid && o == grid && e->type() == QEvent::KeyPress && delivered < posted.size()) {
            longestWait = std::max(longestWait, clock.nsecsElapsed() / 1e6 - posted[delivered]);
            ++delivered;
        }
        return false;
    }
};
}

void LoopUntil(const std::function<bool()>& done)
{
    // The process sleeps until an event comes, as in the program's own loop,
    // and done() is looked at after each; a timer wakes it now and then.
    // (processEvents with a time limit never waits: this loop spun between
    // events, polling without a pause, which the program's own loop never does.)
    QElapsedTimer t;
    t.start();
    // The 10 ms timer's events wake processEvents, so done() is checked at least that often. After
    // 300000 ms (five minutes) the loop returns without done() holding, so callers test the
    // condition again.
    QTimer wake;
    wake.start(10);
    while (!done() && t.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The clock starts before build(), so building the window counts toward the time. The watch is
// installed only after build() returns, so only paints from then on are seen.
double TimeFirstPaint(const std::function<TDBGrid*()>& build)
{
    QElapsedTimer clock;
    clock.start();
    TDBGrid* g = build();
    GridWatch watch(g, clock);
    g->window()->show();
    LoopUntil([&] { return watch.firstRows >= 0; });
    if (watch.firstRows < 0)
        throw DbError(QStringLiteral("the list painted no rows"));
    return watch.firstRows;
}

ListReading ReadThroughEventLoop(const std::function<TDBGrid*()>& start, int titleColumn)
{
    ListReading r;
    QElapsedTimer clock;
    clock.start();
    TDBGrid* g = start();
    GridWatch watch(g, clock);
    if (titleColumn >= 0)
        ClickTitle(g, titleColumn);
    QTimer keys;
    // The key timer is started only after the optional title click, so no key is posted before it.
    keys.setInterval(33);   // a held key repeats about thirty times a second
    QObject::connect(&keys, &QTimer::timeout, [&] {
        // The time is taken before posting, so a key's wait includes its time in the event queue.
        watch.posted << clock.nsecsElapsed() / 1e6;
        QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
    });
    keys.start();
    // Reading ends when the grid has a dataset and that dataset cannot fetch more.
    LoopUntil([&] { return g->DataSet() && !g->DataSet()->CanFetchMore(); });
    keys.stop();
    // the last rows painted, every key handled
    const double paints = watch.lastPaint;
    // Asking for one more paint makes lastPaint move past the value just taken, so the time ends
    // only after the fully read rows have painted and every posted key has reached the grid.
    g->viewport()->update();
    LoopUntil([&] { return watch.lastPaint > paints && watch.delivered >= watch.posted.size(); });
    r.ms = clock.nsecsElapsed() / 1e6;
    r.longestWait = watch.longestWait;
    return r;
}

bool IsChild(int argc, char** argv) { return argc > 1 && qstrcmp(argv[1], "--child") == 0; }

// The child's standard error goes straight to this process's, while its standard output is
// collected. waitForFinished(-1) waits without a time limit; a crash or a nonzero exit code
// throws. Empty lines are dropped from what comes back.
QStringList RunChild(const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw DbError(QStringLiteral("the child for %1 failed").arg(arguments.join(u' ')));
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// YLMOBILE_HOME points at folder and DataFolder decides again, then the data module is created
// last, after the clock, operator and computer name are set.
void OpenAsProgram(const QString& folder, const QString& computerName)
{
    qputenv("YLMOBILE_HOME", folder.toUtf8());
    DataFolder::decideAgain();
    SetComputerNameForTests(computerName);
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    CreateDataModule();
}

std::unique_ptr<TfrmMain> StartAsAfterLogin(const QString& folder, const QString& computerName)
{
    OpenAsProgram(folder, computerName);
    return ShowMainWindow();
}

// Runs the event loop for 300 ms by the clock, not until a condition holds, so the main window can
// finish showing before a measurement starts.
std::unique_ptr<TfrmMain> ShowMainWindow()
{
    auto main = std::make_unique<TfrmMain>();
    main->showMaximized();
    QElapsedTimer t;
    t.start();
    LoopUntil([&] { return t.elapsed() > 300; });
    return main;
}

// "FIRSTPAINT ms=1.5 rows=40" gives {ms: "1.5", rows: "40"}. Parts without '=' or starting with it
// are skipped, and a key seen twice keeps its last value.
QHash<QString, QString> LineFields(const QString& line)
{
    QHash<QString, QString> out;
    for (const QString& part : line.split(u' ', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(u'=');
        if (eq > 0)
            out.insert(part.left(eq), part.mid(eq + 1));
    }
    return out;
}

// The first line that starts with FIRSTPAINT is used; a field missing from it reads as 0.
ChildReading ManagerFirstPaint(const QString& folder, int kind, bool program)
{
    const QStringList out = RunChild({folder, QString::number(kind), program ? QStringLiteral("program")
                                                                             : QStringLiteral("bare")});
    for (const QString& line : out)
        if (line.startsWith(QLatin1String("FIRSTPAINT"))) {
            const auto v = LineFields(line);
            return {v.value("ms").toDouble(), v.value("rows").toLongLong()};
        }
    throw DbError(QStringLiteral("no first paint from the child"));
}

// argv[2] to argv[4] hold the folder, the kind and "program" or "bare", in the order RunChild
// passes them after "--child".
int ManagerFirstPaintChild(char** argv, const std::function<TDocumentManager*(int kind)>& make,
                           const std::function<qint64(int kind)>& bare)
{
    try {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        const int kind = atoi(argv[3]);
        ChildReading r;
        if (qstrcmp(argv[4], "program") == 0) {
            std::unique_ptr<TfrmMain> main = StartAsAfterLogin(folder);
            std::unique_ptr<TDocumentManager> window;
            r.ms = TimeFirstPaint([&] {
                window.reset(make(kind));
                window->resize(1280, 720);
                return window->DBGridEh1;
            });
            // The rows are the first screen of documents at most, plus the current document's
            // lines when the second query is active.
            r.rows = std::min<qint64>(DM->AQRTemp->RecordCount(), TADOQuery::FirstScreen) +
                     (DM->AQRTemp2->Active() ? DM->AQRTemp2->RecordCount() : 0);
            window->close();
        } else {
            OpenAsProgram(folder);
            // On the bare side the clock starts after the books are open, so only the reading is
            // timed.
            QElapsedTimer t;
            t.start();
            r.rows = bare(kind);
            r.ms = t.nsecsElapsed() / 1e6;
        }
        std::printf("FIRSTPAINT ms=%.3f rows=%lld\n", r.ms, static_cast<long long>(r.rows));
        delete DM;
        return 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}

namespace {
// Inserts a comma every three digits from the right: 1234567 gives "1234,567" and then
// "1,234,567"; -1234567 gives "-1,234,567".
QString grouped(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return n < 0 ? u'-' + digits : digits;
}

// A unit other than ms prints as a whole number. Milliseconds of 1000 or more are rounded and
// grouped (1234.6 gives "1,235 ms"); 100 to 999 print whole, 10 to 99.9 with one decimal and below
// 10 with two (3.456 gives "3.46 ms").
QString figure(double v, const QString& unit)
{
    if (unit != QLatin1String("ms"))
        return QString::number(v, 'f', 0) + u' ' + unit;
    const double ms = v;
    if (ms >= 1000)
        return grouped(qRound64(ms)) + QStringLiteral(" ms");
    return QString::number(ms, 'f', ms >= 100 ? 0 : ms >= 10 ? 1 : 2) + QStringLiteral(" ms");
}

// The first three fields of /proc/loadavg (the 1, 5 and 15 minute averages); "unknown" where that
// file cannot be opened.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}
}

// Prints a Markdown table. A row count below 0 or a bare time below 0 prints a dash, and the ratio
// prints a dash whenever bare is 0 or less, so no division by zero happens.
void PrintTable(const QString& title, int rounds, const QList<TableRow>& rows)
{
    std::printf("\n%s: %d rounds, medians; load average %s\n\n", qPrintable(title), rounds, qPrintable(loadAverage()));
    std::printf("| measurement | rows | program | bare | ratio | target | |\n|---|---|---|---|---|---|---|\n");
    for (const TableRow& r : rows)
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(r.what),
                    qPrintable(r.rows < 0 ? QStringLiteral("—") : grouped(r.rows)), qPrintable(figure(r.program, r.unit)),
                    qPrintable(r.bare < 0 ? QStringLiteral("—") : figure(r.bare, r.unit)),
                    qPrintable(r.bare <= 0 ? QStringLiteral("—") : QString::number(r.program / r.bare, 'f', 2)),
                    qPrintable(r.target), r.met ? "met" : "missed");
    std::fflush(stdout);
}
