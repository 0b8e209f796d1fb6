// The print previews of five years of books, the way the user meets them:
// every measurement runs in a process of its own (the benchmark starts itself
// again), so each preview is the first of its process.
//
//   sales manager      打印 → 打印所有销售单: every sales document (149,835 at scale 1)
//   stock-in manager   打印 → 打印所有入库单: every stock-in document (50,000)
//   purchases query    商品采购情况查询's 打印: every stock-in and return line of
//                      five years (1,000,000 at scale 1, 250,000 at scale 0.25)
//
// The program side builds the window and shows it until it is painted (not
// timed), then types Alt+P and picks the menu item with the arrow keys and
// Enter (the query window's 打印 is clicked with the mouse), and times,
// through the event loop, until the preview's first page is painted ("first
// page"; the manager reads the rest of its list inside the timer), then
// presses End until the last page is painted ("last page"). Its
// memory is the peak resident size over the click less the size before it. The
// bare side, in a process of its own too, reads the same rows through SQLite's
// own API as the lists read them, every value (the counts must agree). The
// side that runs first alternates. The results end in rows of the README's
// tables.
//
// Targets: the first page within a second more than the bare read of the same
// rows, the last page within a second more than that, and the preview's memory
// (the peak over the click) under 300 MB; the program exits with 1 otherwise.
//     ./build/bench/bench_print [rounds] [scale] [measure]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "DataFolder.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "Sql.h"
#include "Tfrmcgrk_manage.h"
#include "Tfrmsprkinfo.h"
#include "Tfrmxsck_manage.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Measure {
    const char* name;         // on the command line of the child
    const char* title;
    QString sql;              // the bare side: exactly the rows the print reads
    QString menuItem;         // the 打印 menu's item; empty: 打印 prints at once
    std::function<QWidget*()> window;
};

QList<Measure> measures()
{
    return {
        {"sales", "sales manager, 打印所有销售单", QStringLiteral("select * from xsd order by xsid desc"),
         QStringLiteral("打印所有销售单"), [] { return new Tfrmxsck_manage; }},
        {"stockin", "stock-in manager, 打印所有入库单", QStringLiteral("select * from rkd order by rkid desc"),
         QStringLiteral("打印所有入库单"), [] { return new Tfrmcgrk_manage; }},
        {"purchases", "商品采购情况查询, 打印",
         QStringLiteral("select djh, djlx, bj, kdrq, ghs, ck, spmc, xhgg, ys, dj, sl, zje, dw, cd, jsr, ch from spzhd "
                        "where bj in ('rk', 'tk')"),
         QString(), [] { return new Tfrmsprkinfo; }},
    };
}

// Resident and peak resident size of this process in megabytes.
double statusMb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QString s = QString::fromLatin1(f.readAll());
    const auto m = QRegularExpression(QStringLiteral("%1:\\s+(\\d+) kB").arg(QLatin1String(field))).match(s);
    return m.hasMatch() ? m.captured(1).toDouble() / 1024 : 0;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Watches the preview: the paints of its page view, the pages it has painted.
class PreviewWatch : public QObject {
public:
    QElapsedTimer clock;
    double firstPage = -1, lastPage = -1;
    int pages = 0;
    bool askedForLast = false;

    static QWidget* pageView(QObject* viewport)
    {
        auto* w = qobject_cast<QWidget*>(viewport ? viewport->parent() : nullptr);
        if (!w)
            return nullptr;
        if (w->objectName() == QLatin1String("PreviewView"))
            return w;
        // Qt's own preview: a graphics view inside a QPrintPreviewWidget.
        if (qobject_cast<QGraphicsView*>(w) && qobject_cast<QPrintPreviewWidget*>(w->parent()))
            return w;
        return nullptr;
    }
    static int shownPages(QWidget* view)
    {
        const QVariant v = view->property("pagesShown");
        return v.isValid() ? v.toInt() : 1;
    }
    static int pageCount(QWidget* view)
    {
        if (auto* qt = qobject_cast<QPrintPreviewWidget*>(view->parent()))
            return qt->pageCount();
        if (auto* label = view->window()->findChild<QLabel*>(QStringLiteral("LblPages")))
            return label->text().remove(QLatin1Char('/')).trimmed().toInt();
        return 0;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || inside_)
            return false;
        QWidget* view = pageView(o);
        if (!view)
            return false;
        // The paint runs here, so the time taken is after it. It goes through
        // the scroll area's own filter on its viewport, where the pages are drawn.
        inside_ = true;
        QCoreApplication::sendEvent(o, e);
        inside_ = false;
        const int shown = shownPages(view);
        if (firstPage < 0 && shown > 0) {
            firstPage = clock.nsecsElapsed() / 1e6;
            before_ = shown;
            pages = pageCount(view);
            QTimer::singleShot(0, view, [this, view] { toLast(view); });
        } else if (askedForLast && lastPage < 0 && shown > before_) {
            lastPage = clock.nsecsElapsed() / 1e6;
            QTimer::singleShot(0, view, [view] { view->window()->close(); });
        }
        return true;
    }

private:
    void toLast(QWidget* view)
    {
        askedForLast = true;
        if (auto* qt = qobject_cast<QPrintPreviewWidget*>(view->parent())) {
            qt->setCurrentPage(qt->pageCount());
            if (pages <= 1) {
                lastPage = clock.nsecsElapsed() / 1e6;
                view->window()->close();
            }
            return;
        }
        if (pages <= 1) {
            lastPage = firstPage;
            view->window()->close();
            return;
        }
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End);
    }
    bool inside_ = false;
    int before_ = 0;
};

// One side in this process; prints its line for the parent.
int child(const QString& name, const QString& folder, bool program)
{
    qputenv("YLMOBILE_HOME", folder.toUtf8());
    DataFolder::decideAgain();
    SetComputerNameForTests(FiveYearShop::ComputerName());
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    CreateDataModule();
    ScriptedMessages messages;
    Measure m;
    for (const Measure& x : measures())
        if (name == QLatin1String(x.name))
            m = x;
    if (!program) {
        QElapsedTimer t;
        t.start();
        const qint64 rows = BareRead(m.sql);
        std::printf("RESULT %.2f %.2f %lld 0 0\n", t.nsecsElapsed() / 1e6, t.nsecsElapsed() / 1e6,
                    static_cast<long long>(rows));
        delete DM;
        return 0;
    }
    std::unique_ptr<QWidget> w(m.window());
    w->resize(1280, 720);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowExposed(w.get()))
        throw DbError(QStringLiteral("the window was not shown"));
    QApplication::processEvents();
    auto* print = w->findChild<QToolButton*>(QStringLiteral("TBtnPrint"));
    if (!print)
        throw DbError(QStringLiteral("no 打印 button"));
    PreviewWatch watch;
    qApp->installEventFilter(&watch);
    if (!m.menuItem.isEmpty())
        // The menu runs its own loop: the item is picked from inside it.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (int i = 0; i < 10 && (!menu->activeAction() || menu->activeAction()->text() != m.menuItem); ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    const double before = statusMb("VmRSS");
    resetPeak();
    watch.clock.start();
    if (m.menuItem.isEmpty())
        QTest::mouseClick(print, Qt::LeftButton);
    else
        QTest::keyClick(w.get(), Qt::Key_P, Qt::AltModifier);
    // The preview is modal: it has closed when the key returns.
    const double peak = statusMb("VmHWM");
    qApp->removeEventFilter(&watch);
    const qint64 rows = DM->AQRTemp->RecordCount();
    if (watch.firstPage < 0 || watch.lastPage < 0)
        throw DbError(QStringLiteral("no preview page was painted: %1").arg(messages.texts().join(u" / ")));
    std::printf("RESULT %.2f %.2f %lld %d %.1f\n", watch.firstPage, watch.lastPage, static_cast<long long>(rows),
                watch.pages, peak - before);
    w->close();
    w.reset();
    delete DM;
    return 0;
}

struct Sample {
    double first = 0, last = 0, memory = 0;
    qint64 rows = 0;
    int pages = 0;
};

Sample runChild(const QString& self, const QString& name, const QString& folder, bool program)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(self, {QStringLiteral("--child"), name, folder, program ? QStringLiteral("program") : QStringLiteral("bare")});
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitCode() != 0)
        throw DbError(QStringLiteral("the %1 side of %2 failed").arg(program ? "program" : "bare", name));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("RESULT (\\S+) (\\S+) (\\d+) (\\d+) (\\S+)")).match(out);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("no result from the %1 side of %2: %3").arg(program ? "program" : "bare", name, out));
    return {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(5).toDouble(), m.captured(3).toLongLong(),
            m.captured(4).toInt()};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallWindowServices();
    try {
        if (argc == 5 && QLatin1String(argv[1]) == QLatin1String("--child"))
            return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QLatin1String(argv[4]) == QLatin1String("program"));
        const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
        const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
        const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        QTemporaryDir dir;
        OpenBenchShop(dir.path(), scale, FiveYearShop::ComputerName());
        delete DM;
        DM = nullptr;
        bool within = true;
        QList<TableRow> table;
        for (const Measure& m : measures()) {
            if (!only.isEmpty() && only != QLatin1String(m.name))
                continue;
            QList<double> first, last, bare, memory;
            Sample s;
            for (int r = 0; r < rounds; ++r) {
                Sample b;
                if (r % 2 == 0) {
                    s = runChild(app.applicationFilePath(), m.name, dir.path(), true);
                    b = runChild(app.applicationFilePath(), m.name, dir.path(), false);
                } else {
                    b = runChild(app.applicationFilePath(), m.name, dir.path(), false);
                    s = runChild(app.applicationFilePath(), m.name, dir.path(), true);
                }
                if (s.rows != b.rows)
                    throw DbError(QStringLiteral("%1: the print read %2 rows, the bare SQL %3")
                                      .arg(QLatin1String(m.name)).arg(s.rows).arg(b.rows));
                first << s.first;
                last << s.last;
                bare << b.first;
                memory << s.memory;
                std::printf("  round %d: first page %.0f ms, last page %.0f ms, bare %.0f ms, %.0f MB\n", r + 1,
                            s.first, s.last, b.first, s.memory);
                std::fflush(stdout);
            }
            const double f = Median(first), l = Median(last), b = Median(bare), mem = Median(memory);
            const bool firstOk = f <= b + 1000, lastOk = l <= b + 2000, memoryOk = mem < 300;
            const bool ok = firstOk && lastOk && memoryOk;
            within = within && ok;
            const auto verdict = [](bool in) { return in ? "within" : "BEYOND TARGET"; };
            std::printf("%s: %lld rows, %d pages, %d rounds\n", m.title, static_cast<long long>(s.rows), s.pages, rounds);
            PrintTimes("  first page shown:", first);
            PrintTimes("  last page shown:", last);
            PrintTimes("  bare SQL of the same rows:", bare);
            std::printf("  first page %s, last page %s, memory over the click: median %.0f MB %s\n\n",
                        verdict(firstOk), verdict(lastOk), mem, verdict(memoryOk));
            std::fflush(stdout);
            const QString title = QString::fromUtf8(m.title) + QStringLiteral(" (%1 pages)").arg(s.pages);
            table << TableRow{title + QStringLiteral(": first page"), s.rows, f, b, QStringLiteral("bare + 1 s"), firstOk}
                  << TableRow{title + QStringLiteral(": last page"), s.rows, l, b, QStringLiteral("bare + 2 s"), lastOk}
                  << TableRow{title + QStringLiteral(": memory over the click"), -1, mem, -1,
                              QStringLiteral("under 300 MB"), memoryOk, QStringLiteral("MB")};
        }
        std::printf("targets: first page within the bare read + 1 s, last page within the bare read + 2 s, "
                    "under 300 MB over the click\n");
        PrintTable(QStringLiteral("bench_print"), rounds, table);
        return within ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
