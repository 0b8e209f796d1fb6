// The statements and the purchase-sales-stock summary on the five-year shop
// (with its five years of sales; its sales returns once the shop records them),
// each against the bare SQL of exactly the same rows.
//
// Each measurement times, on the program side, everything the user waits for
// from the click to the painted list: the statement built, every row read into
// the window's dataset (through the event loop: the windows read long lists on
// while idle), the grid and its footer sums painted. The first two cases open
// the statement windows inside the clock; the others work on windows kept
// open between rounds, as a user keeps them open (the summary's first case
// opens its window). The bare side runs the same statement with the same
// values and reads every column of every row. Both sides must show the same
// number of rows; which side runs first alternates, each once the rows of the
// list before have been freed; medians are printed, and the first round (the
// first time in the process) apart. The program exits with 1 when a case of a
// year's period misses its target (within 1.5 and under 300 ms).
//     ./build/bench/bench_statements [rounds] [scale] [part of a title: only those]
#include "BenchSupport.h"
#include "Clock.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "Money.h"
#include "PartnerStatement.h"
#include "PurchaseSalesStockSummary.h"
#include "Sql.h"
#include "SearchCriteria.h"
#include "StatementWindows.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmghsgh_bill_info.h"
#include "Tfrmkhxs_bill_info.h"
#include "Tfrmspjxczhinfo.h"
#include "Tfrmspjxczhinfo_search.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Counts the paints of a grid, so the clock stops only once rows are on the screen.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The user's action until the grid has painted what it shows.
struct Case;
double programSide(const Case& c, int& rows);

double bareSide(const QueryStatement& s, int& rows)
{
    TADOQuery::WaitForReleasedRows();
    QElapsedTimer t;
    t.start();
    rows = int(BareRead(s.sql, s.params));
    return t.nsecsElapsed() / 1e6;
}

struct Case {
    QString title;
    bool yearsPeriod;                    // held to the targets
    std::function<TDBGrid*()> grid;      // the grid that shows the rows
    std::function<void()> before;        // outside the timer
    std::function<void()> act;           // what the user does
    std::function<QueryStatement()> statement;
};

double programSide(const Case& c, int& rows)
{
    if (c.before)
        c.before();
    QCoreApplication::processEvents();
    TADOQuery::WaitForReleasedRows();
    QElapsedTimer t;
    t.start();
    c.act();
    TDBGrid* grid = c.grid();
    PaintCounter painted;
    grid->viewport()->installEventFilter(&painted);
    // Every row read (the windows read long lists on while idle), then painted,
    // footers included.
    LoopUntil([&] { return !grid->DataSet() || !grid->DataSet()->CanFetchMore(); });
    grid->viewport()->update();
    QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    grid->viewport()->removeEventFilter(&painted);
    if (painted.paints == 0)
        throw DbError(QStringLiteral("%1: the list was not painted").arg(c.title));
    rows = grid->RowCount();
    return ms;
}

SearchFilter yearSearch(const QString& partnerColumn = {}, const QString& partner = {})
{
    SearchCriteria c;
    if (!partnerColumn.isEmpty())
        c.text(partnerColumn, partner);
    c.dates(QStringLiteral("kdrq"), true, FiveYearShop::LastDay().addYears(-1).addDays(1), FiveYearShop::LastDay());
    return c.BuildSearchCondition(true);
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    InstallWindowServices();
    InstallStatementWindows();
    ScriptedMessages messages;
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, FiveYearShop::ComputerName());
        std::printf("journal: %lld sales rows, %lld sales-return rows\n",
                    Sql::count("select count(*) from spzhd where bj='xs'"),
                    Sql::count("select count(*) from spzhd where bj='ts'"));

        using PS = PartnerStatement;
        const QString supplier = FiveYearShop::Supplier(7);
        const QString customer = FiveYearShop::Customer(11);
        const SearchFilter year = yearSearch();
        const SearchFilter supplierYear = yearSearch(QStringLiteral("ghs"), supplier);
        const SearchFilter customerYear = yearSearch(QStringLiteral("kh"), customer);

        Tfrmghsgh_bill_info sw;
        frmghsgh_bill_info = &sw;
        sw.resize(1280, 900);
        sw.show();
        QCoreApplication::processEvents();
        Tfrmkhxs_bill_info cw;
        frmkhxs_bill_info = &cw;
        cw.resize(1280, 900);
        cw.show();
        QCoreApplication::processEvents();
        Tfrmspjxczhinfo* summary = nullptr;
        // The statement windows as the user opens them: created, shown, the
        // whole detail list read and painted, all inside the clock.
        std::unique_ptr<Tfrmghsgh_bill_info> freshSupplier;
        std::unique_ptr<Tfrmkhxs_bill_info> freshCustomer;
        const PurchaseSalesStockSummary::Goods black{QString(), QString(), FiveYearShop::Goods(0).ys, true};

        auto supplierTab = [&](int tab, bool detail) {
            return [&sw, tab, detail] {
                sw.show();
                sw.RzPageControl1->setCurrentIndex(tab);
                QRadioButton* r = tab == 0 ? (detail ? sw.Rdo1 : sw.Rdo2) : (detail ? sw.Rdo3 : sw.Rdo4);
                const QSignalBlocker block(r);
                r->setChecked(true);
                if (tab == 0)
                    sw.SupplyDetailMode = detail;
                else
                    sw.SupplierSalesDetailMode = detail;
            };
        };
        auto customerTab = [&](bool detail) {
            return [&cw, detail] {
                cw.show();
                cw.RzPageControl1->setCurrentIndex(0);
                const QSignalBlocker block(detail ? cw.Rdo1 : cw.Rdo2);
                (detail ? cw.Rdo1 : cw.Rdo2)->setChecked(true);
                cw.CustomerPurchaseDetailMode = detail;
            };
        };

        const QList<Case> cases = {
            {"供货商供货情况及帐务查询 opened (every delivery line)", false, [&] { return freshSupplier->DBGridEh1; },
             [&] { sw.hide(); cw.hide(); freshSupplier.reset(); },
             [&] {
                 freshSupplier = std::make_unique<Tfrmghsgh_bill_info>();
                 freshSupplier->resize(1280, 900);
                 freshSupplier->show();
             },
             [&] { return PS::Detail(PS::SupplierDeliveries, {}, nullptr); }},
            {"客户销售情况及帐务查询 opened (every sales line)", false, [&] { return freshCustomer->DBGridEh1; },
             [&] { sw.hide(); cw.hide(); freshSupplier.reset(); freshCustomer.reset(); },
             [&] {
                 freshCustomer = std::make_unique<Tfrmkhxs_bill_info>();
                 freshCustomer->resize(1280, 900);
                 freshCustomer->show();
             },
             [&] { return PS::Detail(PS::CustomerPurchases, {}, nullptr); }},
            {"供货商供货情况, a year, every supplier, 流水", true, [&] { return sw.DBGridEh1; }, supplierTab(0, true),
             [&] { sw.SearchDeliveries(year); }, [&] { return PS::Detail(PS::SupplierDeliveries, {}, &year); }},
            {"供货商供货情况, a year, every supplier, 汇总", true, [&] { return sw.DBGridEh2; }, supplierTab(0, false),
             [&] { sw.SearchDeliveries(year); }, [&] { return PS::Summary(PS::SupplierDeliveries, {}, &year); }},
            {"供货商供货情况, a year, one supplier, 流水", true, [&] { return sw.DBGridEh1; }, supplierTab(0, true),
             [&] { sw.SearchDeliveries(supplierYear); },
             [&] { return PS::Detail(PS::SupplierDeliveries, {}, &supplierYear); }},
            {"供货商供货情况, one supplier, five years (from the list)", false, [&] { return sw.DBGridEh1; },
             [&] { supplierTab(0, true)(); sw.Cmbghs->setEditText(QString()); },
             [&] { sw.Cmbghs->setEditText(supplier); sw.CmbghsChange(); },
             [&] { return PS::Detail(PS::SupplierDeliveries, supplier, nullptr); }},
            {"供货商商品销售情况, a year, every supplier, 流水", true, [&] { return sw.DBGridEh3; }, supplierTab(1, true),
             [&] { sw.SearchGoodsSold(year); }, [&] { return PS::Detail(PS::SupplierGoodsSold, {}, &year); }},
            {"供货商商品销售情况, a year, every supplier, 汇总", true, [&] { return sw.DBGridEh4; }, supplierTab(1, false),
             [&] { sw.SearchGoodsSold(year); }, [&] { return PS::Summary(PS::SupplierGoodsSold, {}, &year); }},
            {"供货商帐务情况, every supplier", false, [&] { return sw.DBGridEh5; },
             [&] { sw.show(); sw.RzPageControl1->setCurrentIndex(0); sw.Cmbghs_2->setEditText(QString()); },
             [&] { sw.RzPageControl1->setCurrentIndex(2); }, [&] { return PS::SupplierAccounts({}); }},
            {"客户商品购买情况, a year, every customer, 流水", true, [&] { return cw.DBGridEh1; }, customerTab(true),
             [&] { cw.SearchPurchases(year); }, [&] { return PS::Detail(PS::CustomerPurchases, {}, &year); }},
            {"客户商品购买情况, a year, every customer, 汇总", true, [&] { return cw.DBGridEh2; }, customerTab(false),
             [&] { cw.SearchPurchases(year); }, [&] { return PS::Summary(PS::CustomerPurchases, {}, &year); }},
            {"客户商品购买情况, a year, one customer, 流水", true, [&] { return cw.DBGridEh1; }, customerTab(true),
             [&] { cw.SearchPurchases(customerYear); },
             [&] { return PS::Detail(PS::CustomerPurchases, {}, &customerYear); }},
            {"客户帐务情况, every customer", false, [&] { return cw.DBGridEh3; },
             [&] { cw.show(); cw.RzPageControl1->setCurrentIndex(0); cw.Cmbkh_1->setEditText(QString()); },
             [&] { cw.RzPageControl1->setCurrentIndex(1); }, [&] { return PS::CustomerAccounts({}); }},
            {"商品进销存综合查询, opened", false, [&] { return summary->DBGridEh1; },
             [&] { delete summary; summary = new Tfrmspjxczhinfo; summary->resize(1280, 900); },
             [&] { summary->show(); }, [&] { return PurchaseSalesStockSummary::Statement(); }},
            {"商品进销存综合查询, one colour", false, [&] { return summary->DBGridEh1; }, {},
             [&] {
                 Tfrmspjxczhinfo_search d(summary);
                 d.Opt2->setChecked(true);
                 d.Cmbys->setEditText(FiveYearShop::Goods(0).ys);
                 d.SearchBtnClick();
             },
             [&] { return PurchaseSalesStockSummary::Statement(&black); }},
        };

        bool ok = true;
        std::printf("%d rounds per side; medians in ms\n", rounds);
        std::printf("%-62s %8s %9s %9s %6s\n", "measurement", "rows", "program", "bare SQL", "ratio");
        for (const Case& c : cases) {
            if (!c.title.contains(only))
                continue;
            QList<double> p, b;
            int rows = -1;
            for (int r = 0; r < rounds; ++r) {
                int pr = 0, br = 0;
                if (r % 2 == 0) {
                    p << programSide(c, pr);
                    b << bareSide(c.statement(), br);
                } else {
                    b << bareSide(c.statement(), br);
                    p << programSide(c, pr);
                }
                if (pr != br)
                    throw DbError(QStringLiteral("%1, round %2: the window shows %3 rows, the bare query reads %4")
                                      .arg(c.title).arg(r).arg(pr).arg(br));
                rows = pr;
            }
            const double ratio = Median(p) / std::max(Median(b), 0.001);
            const bool met = ratio <= 1.5 && Median(p) < 300;
            if (c.yearsPeriod && !met)
                ok = false;
            std::printf("%-62s %8d %9.1f %9.1f %6.2f%s\n", qPrintable(c.title), rows, Median(p), Median(b), ratio,
                        c.yearsPeriod ? (met ? "" : "  missed") : "  (no period)");
            // the first round apart: the first time in the process
            std::printf("%-62s %8s %9.1f %9.1f\n", "  (first round)", "", p.value(0), b.value(0));
            std::fflush(stdout);
        }
        delete summary;
        freshSupplier.reset();
        freshCustomer.reset();
        frmghsgh_bill_info = nullptr;
        frmkhxs_bill_info = nullptr;
        delete DM;
        return ok ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
