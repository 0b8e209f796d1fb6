// The stock statistics and the serial-number distribution on the five-year
// shop, each against the bare SQL of exactly the same rows.
//   stock statistics: program: everything the user waits for from opening
//       商品库存统计 to the painted window (the three filter lists filled, every
//       stock row read with its cost, through the event loop as the window
//       reads on while idle, the grid and its footer sums painted); then 统计
//       with a warehouse and a supplier typed, to the grid painted again.
//       bare: the list's statement, every column of every row read.
//   serial distribution: program: 手机串号分布 opened (every serial in stock,
//       read through the event loop, painted), then from 查询 in its search
//       dialog (fuzzy part of a serial; a serial exactly; a warehouse with a
//       thirty-day stock-in range) to the list painted with the result.
//       bare: the same statement.
//   first screen: the same opening up to the grid's first paint, the time the
//       user sees the window with rows (the rest is read while idle); bare:
//       as many of the statement's first rows as the window had then (300),
//       for comparison only.
// Rows are counted on both sides and must agree; which side runs first
// alternates, each once the rows of the list before have been freed. Medians
// and ratios are printed, and the first round (the window's first opening in
// the process) apart. The program exits with 1 when a measurement misses its
// target: a first screen under 100 ms; a whole reading within 1.5 of the bare
// query (the bare statement of every row is itself over 100 ms on the
// five-year shop); a search within 1.5 and under 100 ms.
//     ./build/bench/bench_stock_queries [rounds] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "SerialDistribution.h"
#include "Sql.h"
#include "StockStatistics.h"
#include "TDBGrid.h"
#include "Tfrmchsearch.h"
#include "Tfrmchsearch_search.h"
#include "Tfrmkctj.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Counts the paints of a grid, so the clock stops only once rows are on the
// screen, and those that had rows to show.
struct PaintCounter : QObject {
    int paints = 0, withRows = 0;
    TDBGrid* grid = nullptr;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (grid && grid->RowCount() > 0)
                ++withRows;
        }
        return false;
    }
};

// The window just shown: the event loop runs until its grid has painted rows.
// Returns the milliseconds on t then: the first screen the user sees.
double firstScreen(TDBGrid* grid, PaintCounter& counter, const QElapsedTimer& t)
{
    counter.grid = grid;
    counter.withRows = 0;
    LoopUntil([&] { return counter.withRows > 0 || t.elapsed() >= 60000; });
    if (counter.withRows == 0)
        throw DbError(QStringLiteral("the window painted no rows"));
    return t.nsecsElapsed() / 1e6;
}

// Every row read (through the event loop: the windows read long lists on while
// idle) and painted.
void painted(TDBGrid* grid, PaintCounter& counter)
{
    LoopUntil([&] { return !grid->DataSet() || !grid->DataSet()->CanFetchMore(); });
    counter.paints = 0;
    grid->viewport()->update();
    QCoreApplication::processEvents();
    if (counter.paints == 0)
        throw DbError(QStringLiteral("the list was not painted"));
}

double bare(const QString& sql, const QVariantList& params, int& rows)
{
    QElapsedTimer t;
    t.start();
    rows = int(BareRead(sql, params));
    return t.nsecsElapsed() / 1e6;
}

// The statement's first rows, as many as the window had painted.
QString firstRowsOf(const QString& sql, int rows)
{
    return QStringLiteral("select * from (%1) limit %2").arg(sql).arg(rows);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Measure {
    const char* name;
    bool ratioTarget = true, timeTarget = true;
    QList<double> program = {}, bare = {};
    int rows = -1;
    bool report() const
    {
        const double p = median(program), b = median(bare), ratio = p / b;
        const bool ok = (!ratioTarget || ratio <= 1.5) && (!timeTarget || p < 100);
        std::printf("%-52s %6d rows   program %7.2f ms   bare %7.2f ms   ratio %.2f%s\n", name, rows, p, b, ratio,
                    ok ? "" : "   MISSED");
        // the first round: the window's first opening in the process
        std::printf("%-52s             first   %7.2f ms   bare %7.2f ms\n", "", program.value(0), bare.value(0));
        return ok;
    }
};

// One round of a measurement: the two sides in the order given, rows compared.
void round(Measure& m, int r, const std::function<double(int&)>& program, const std::function<double(int&)>& bareSide)
{
    int programRows = 0, bareRows = 0;
    auto runProgram = [&] {
        TADOQuery::WaitForReleasedRows();
        m.program << program(programRows);
    };
    auto runBare = [&] {
        TADOQuery::WaitForReleasedRows();
        m.bare << bareSide(bareRows);
    };
    if (r % 2 == 0) {
        runProgram();
        runBare();
    } else {
        runBare();
        runProgram();
    }
    if (programRows != bareRows)
        throw DbError(QStringLiteral("%1: the window shows %2 rows, the bare query reads %3")
                          .arg(QString::fromUtf8(m.name)).arg(programRows).arg(bareRows));
    m.rows = programRows;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    SetComputerNameForTests(QStringLiteral("BENCHPC"));
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    QTemporaryDir dir;
    try {
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n", scale, qPrintable(f.text()));

        Measure open{"商品库存统计 opened and painted", true, false};
        Measure openFirst{"商品库存统计 first screen", false, true};
        Measure filtered{"统计 by warehouse and supplier, painted"};
        const StockFilter byPlace{{}, {}, {}, {}, FiveYearShop::Warehouse(1), FiveYearShop::Supplier(2)};
        for (int r = 0; r < rounds; ++r) {
            QVariantList none, placed;
            const QString all = StockStatistics::Statement({}, &none);
            const QString some = StockStatistics::Statement(byPlace, &placed);
            Tfrmkctj* w = nullptr;
            PaintCounter counter;
            double firstMs = 0;
            int firstRows = 0;
            round(open, r, [&](int& rows) {
                QElapsedTimer t;
                t.start();
                w = new Tfrmkctj;
                w->DBGridEh1->viewport()->installEventFilter(&counter);
                w->show();
                firstMs = firstScreen(w->DBGridEh1, counter, t);
                firstRows = w->DBGridEh1->RowCount();
                painted(w->DBGridEh1, counter);
                const double ms = t.nsecsElapsed() / 1e6;
                rows = w->DBGridEh1->RowCount();
                return ms;
            }, [&](int& rows) { return bare(all, none, rows); });
            round(openFirst, r, [&](int& rows) {
                rows = firstRows;
                return firstMs;
            }, [&](int& rows) { return bare(firstRowsOf(all, firstRows), none, rows); });
            round(filtered, r, [&](int& rows) {
                w->Cmbck->setEditText(byPlace.ck);
                w->Cmbghs->setEditText(byPlace.ghs);
                QElapsedTimer t;
                t.start();
                w->BtntongjiClick();
                painted(w->DBGridEh1, counter);
                const double ms = t.nsecsElapsed() / 1e6;
                rows = w->DBGridEh1->RowCount();
                return ms;
            }, [&](int& rows) { return bare(some, placed, rows); });
            w->close();
            delete w;
        }

        const QString aSerial = Sql::scalar(QStringLiteral("select ch from spch order by ID desc limit 1 offset 500")).toString();
        struct Search {
            Measure m;
            SerialSearch s;
        };
        SerialSearch fuzzy;
        fuzzy.ch = aSerial.mid(6, 5);
        SerialSearch exact;
        exact.ch = aSerial;
        exact.exact = true;
        SerialSearch placed;
        placed.ck = FiveYearShop::Warehouse(0);
        placed.dateRange = true;
        placed.from = FiveYearShop::Today().addDays(-30);
        placed.to = FiveYearShop::Today();
        QList<Search> searches{{{"手机串号分布 查询: part of a serial"}, fuzzy},
                               {{"手机串号分布 查询: one serial exactly"}, exact},
                               {{"手机串号分布 查询: a warehouse, last thirty days"}, placed}};
        // The window opened inside the clock, as the user opens it: every
        // serial in stock.
        Measure serials{"手机串号分布 opened and painted", true, false};
        Measure serialsFirst{"手机串号分布 first screen", false, true};
        std::unique_ptr<Tfrmchsearch> list;
        PaintCounter counter;
        for (int r = 0; r < rounds; ++r) {
            QVariantList none;
            const QString all = SerialDistribution::Statement({}, &none);
            list.reset();
            double firstMs = 0;
            int firstRows = 0;
            round(serials, r, [&](int& rows) {
                QElapsedTimer t;
                t.start();
                list = std::make_unique<Tfrmchsearch>();
                list->DBGridEh1->viewport()->installEventFilter(&counter);
                list->show();
                firstMs = firstScreen(list->DBGridEh1, counter, t);
                firstRows = list->DBGridEh1->RowCount();
                painted(list->DBGridEh1, counter);
                const double ms = t.nsecsElapsed() / 1e6;
                rows = list->DBGridEh1->RowCount();
                return ms;
            }, [&](int& rows) { return bare(all, none, rows); });
            round(serialsFirst, r, [&](int& rows) {
                rows = firstRows;
                return firstMs;
            }, [&](int& rows) { return bare(firstRowsOf(all, firstRows), none, rows); });
            if (r + 1 < rounds)
                list->close();
        }
        for (int r = 0; r < rounds; ++r)
            for (Search& s : searches) {
                QVariantList params;
                const QString sql = SerialDistribution::Statement(s.s, &params);
                round(s.m, r, [&](int& rows) {
                    Tfrmchsearch_search d(list.get());
                    d.Edtch->setText(s.s.ch);
                    d.Edtck->setEditText(s.s.ck);
                    d.Opt2->setChecked(s.s.exact);
                    d.CheckBox1->setChecked(s.s.dateRange);
                    QElapsedTimer t;
                    t.start();
                    d.BtnSearchClick();
                    painted(list->DBGridEh1, counter);
                    const double ms = t.nsecsElapsed() / 1e6;
                    rows = list->DBGridEh1->RowCount();
                    return ms;
                }, [&](int& rows) { return bare(sql, params, rows); });
            }
        list->close();
        list.reset();

        std::printf("%d rounds per side (medians):\n", rounds);
        bool ok = openFirst.report();
        ok = open.report() && ok;
        ok = filtered.report() && ok;
        ok = serialsFirst.report() && ok;
        ok = serials.report() && ok;
        for (const Search& s : searches)
            ok = s.m.report() && ok;
        delete DM;
        return ok ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
