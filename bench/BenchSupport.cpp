#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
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
#include "TDocumentWindow.h"
#include "share.h"
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <cstdio>

qint64 TotalChanges() { return Sql::scalar(QStringLiteral("select total_changes()")).toLongLong(); }

double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintTimes(const char* what, const QList<double>& v)
{
    std::printf("%-40s median %7.2f ms   min %7.2f   max %7.2f\n", what, Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

QSqlQuery Prepare(const char* sql)
{
    QSqlQuery q(QSqlDatabase::database(Sql::Main, false));
    if (!q.prepare(QString::fromUtf8(sql)))
        throw DbError(q.lastError().text());
    return q;
}

void Run(QSqlQuery& q, std::initializer_list<QVariant> values)
{
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(i++, v);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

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
        fewest = r == 0 ? programRows : std::min(fewest, programRows);
        most = std::max(most, programRows);
    }
    std::printf("%d rounds per side, %s, %lld-%lld rows written per document (the same on both sides)\n", rounds,
                qPrintable(perDocument), static_cast<long long>(fewest), static_cast<long long>(most));
    PrintTimes(programWhat, programTimes);
    PrintTimes("bare writes of the same rows:", bareTimes);
    const double ratio = Median(programTimes) / Median(bareTimes);
    std::printf("ratio program / bare: %.2f (target: within %g)\n", ratio, target);
    return ratio;
}

int RunSaveBench(int argc, char** argv, const QString& computerName, double target,
                 const std::function<double(int rounds, ScriptedMessages& messages)>& body)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, computerName);
        const double ratio = body(rounds, messages);
        delete DM;
        DM = nullptr;
        return ratio <= target ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}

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
// When a grid paints, and how long the keys posted to it waited.
class GridWatch : public QObject {
public:
    GridWatch(TDBGrid* g, const QElapsedTimer& c) : grid(g), clock(c)
    {
        g->viewport()->installEventFilter(this);
        g->installEventFilter(this);
    }
    QPointer<TDBGrid> grid;
    const QElapsedTimer& clock;
    double lastPaint = -1;
    QList<double> posted;
    int delivered = 0;
    double longestWait = 0;
    bool inside = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (grid && o == grid->viewport() && e->type() == QEvent::Paint && !inside) {
            inside = true;
            QCoreApplication::sendEvent(o, e);
            inside = false;
            lastPaint = clock.nsecsElapsed() / 1e6;
            return true;
        }
        if (grid && o == grid && e->type() == QEvent::KeyPress && delivered < posted.size()) {
            longestWait = std::max(longestWait, clock.nsecsElapsed() / 1e6 - posted[delivered]);
            ++delivered;
        }
        return false;
    }
};

void loopUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}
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
    keys.setInterval(33);   // a held key repeats about thirty times a second
    QObject::connect(&keys, &QTimer::timeout, [&] {
        watch.posted << clock.nsecsElapsed() / 1e6;
        QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QCoreApplication::postEvent(g, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
    });
    keys.start();
    loopUntil([&] { return g->DataSet() && !g->DataSet()->CanFetchMore(); });
    keys.stop();
    // the last rows painted, every key handled
    const double paints = watch.lastPaint;
    g->viewport()->update();
    loopUntil([&] { return watch.lastPaint > paints && watch.delivered >= watch.posted.size(); });
    r.ms = clock.nsecsElapsed() / 1e6;
    r.longestWait = watch.longestWait;
    return r;
}
