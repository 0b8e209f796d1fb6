// The statements and the purchase-sales-stock summary on the five-year shop,
// each against the bare SQL of exactly the same rows.
//
// The shop has no sales yet, so sales are seeded here: sales lines spread
// evenly over the five years (300,000 by default, one in twenty a return),
// each with its journal row (spzhd "xs"/"ts", the goods' supplier and a
// customer), its line (xsinfo/xsthinfo, saved) and its commission row, on the
// shop's goods, suppliers, customers and warehouses. Customer ledger rows are
// seeded for every customer.
//
// Each measurement times, on the program side, everything the user waits for
// from the click to the painted list: the statement built, every row read into
// the window's dataset, the grid and its footer sums painted (the windows stay
// open between rounds, as a user keeps them open; the summary's first case
// opens the window). The bare side runs the same statement with the same
// values and reads every column of every row. Both sides must show the same
// number of rows; which side runs first alternates; medians are printed. The
// program exits with 1 when a case of a year's period misses its target
// (within 1.5 and under 300 ms).
//     ./build/bench/bench_statements [rounds] [sales lines] [scale] [part of a title: only those]
#include "Clock.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "Money.h"
#include "PartnerStatement.h"
#include "PurchaseSalesStockSummary.h"
#include "Sql.h"
#include "StatementSearch.h"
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

namespace {
QSqlDatabase mainDb() { return QSqlDatabase::database(Sql::Main, false); }

QSqlQuery prepare(const QString& sql)
{
    QSqlQuery q(mainDb());
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    return q;
}
void run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

// Five years of sales and sales returns.
void seed(int lines, const FiveYearShopFigures& f)
{
    QSqlDatabase db = mainDb();
    db.transaction();
    QSqlQuery cost = prepare(QStringLiteral("select cbj, dw from kcxx where pp=? and xh=? and ys=?"));
    QList<Money> costs;
    QStringList units;
    for (int g = 0; g < f.goods; ++g) {
        const GoodsKey k = FiveYearShop::Goods(g);
        run(cost, {k.spmc, k.xhgg, k.ys});
        const bool found = cost.next();
        costs << (found && cost.value(0).toDouble() > 0 ? Money::fromVariant(cost.value(0)) : Money::fromInt(100));
        units << (found ? cost.value(1).toString() : QStringLiteral("个"));
    }
    QSqlQuery journal = prepare(QStringLiteral(
        "insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, jsr, czy, ck, ghs, kh, ch) "
        "values (?,?,?,?,?,?,?,?,'',?,?,?,?,?,?,?,?,?,'')"));
    QSqlQuery sale = prepare(QStringLiteral(
        "insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, dj, sl, zje, ghs, xsrq, jsr, czy, chck, kh) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    QSqlQuery back = prepare(QStringLiteral(
        "insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dw, dj, sl, zje, xsid, gmjsr, chck, tsrq, thjsr, czy, shck, kh) "
        "values (?,?,?,?,?,?,?,?,?,'',?,?,?,?,?,?,?)"));
    QSqlQuery commission = prepare(QStringLiteral(
        "insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, lr, dh) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const qint64 days = FiveYearShop::FirstDay().daysTo(FiveYearShop::LastDay());
    const QString op = FiveYearShop::Operator();
    for (int i = 0; i < lines; ++i) {
        const QDate d = FiveYearShop::FirstDay().addDays(qint64(i) * days / lines);
        const int g = int((i * 7919LL) % f.goods);
        const GoodsKey k = FiveYearShop::Goods(g);
        const bool ret = i % 20 == 19;
        const int qty = FiveYearShop::IsPhone(g) ? 1 : 1 + i % 4;
        const Money price = costs[g] + costs[g] / 10 + Money::fromInt(20);
        const Money amount = price * qty;
        const Money profit = amount - costs[g] * qty;
        const int sign = ret ? -1 : 1;
        const QString number = QStringLiteral("%1%2%3").arg(ret ? "TS" : "XS", d.toString("yyyyMMdd"))
                                   .arg(i % 10000, 4, 10, QLatin1Char('0'));
        const QString supplier = FiveYearShop::Supplier((i * 13) % f.suppliers);
        const QString customer = FiveYearShop::Customer((i * 31) % f.customers);
        const QString staff = FiveYearShop::Staff(i % f.staff);
        const QString store = FiveYearShop::Warehouse(i % f.warehouses);
        run(journal, {ret ? "ts" : "xs", ret ? QStringLiteral("销售退货") : QStringLiteral("销售出库"), number, DateText(d),
                      k.spmc, k.xhgg, k.ys, units[g], price.toVariant(), sign * qty, (amount * sign).toVariant(),
                      (profit * sign).toVariant(), staff, op, store, supplier, customer});
        if (ret)
            run(back, {number, number + FiveYearShop::ComputerName(), k.spmc, k.xhgg, k.ys, units[g], price.toVariant(),
                       qty, amount.toVariant(), staff, store, DateText(d), staff, op, store, customer});
        else
            run(sale, {number, number + FiveYearShop::ComputerName(), k.spmc, k.xhgg, k.ys, units[g], price.toVariant(),
                       qty, amount.toVariant(), supplier, DateText(d), staff, op, store, customer});
        run(commission, {MonthText(d), DateText(d), store, staff, k.spmc, k.xhgg, k.ys, sign * qty, price.toVariant(),
                         amount.toVariant(), customer, (profit * sign).toVariant(), number});
    }
    QSqlQuery ledger = prepare(QStringLiteral(
        "insert or ignore into khysyf (kh, ysje, ys, wsje, yfje, yf, wfje) values (?,?,?,?,?,?,?)"));
    for (int c = 0; c < f.customers; ++c)
        run(ledger, {FiveYearShop::Customer(c), 1000.0 + c, 900.0 + c, 100.0, 50.0, 50.0, 0.0});
    if (!db.commit())
        throw DbError(db.lastError().text());
}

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
    QElapsedTimer t;
    t.start();
    QSqlQuery q(mainDb());
    q.setForwardOnly(true);
    if (!q.prepare(s.sql))
        throw DbError(q.lastError().text());
    for (const QVariant& v : s.params)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(q.lastError().text());
    const int columns = q.record().count();
    rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            q.value(c);
        ++rows;
    }
    return t.nsecsElapsed() / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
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
    TDBGrid* grid = c.grid();
    PaintCounter painted;
    grid->viewport()->installEventFilter(&painted);
    QElapsedTimer t;
    t.start();
    c.act();
    QCoreApplication::processEvents();   // the window paints what changed, footers included
    const double ms = t.nsecsElapsed() / 1e6;
    grid->viewport()->removeEventFilter(&painted);
    if (painted.paints == 0)
        throw DbError(QStringLiteral("%1: the list was not painted").arg(c.title));
    rows = grid->RowCount();
    return ms;
}

StatementSearch yearSearch(const QString& partnerColumn = {}, const QString& partner = {})
{
    StatementSearch s;
    s.exact = true;
    s.add(QStringLiteral("spmc"), QString());
    if (!partnerColumn.isEmpty())
        s.add(partnerColumn, partner);
    s.setDates(QStringLiteral("kdrq"), FiveYearShop::LastDay().addYears(-1).addDays(1), FiveYearShop::LastDay());
    return s;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const int salesLines = argc > 2 ? std::max(1000, atoi(argv[2])) : 300000;
    const double scale = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 1.0;
    const QString only = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    InstallWindowServices();
    InstallStatementWindows();
    ScriptedMessages messages;
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    QTemporaryDir dir;
    try {
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n", scale, qPrintable(f.text()));
        QElapsedTimer seeding;
        seeding.start();
        seed(salesLines, f);
        std::printf("seeded in %.1f s: %lld sales journal rows, %lld returns\n", seeding.elapsed() / 1000.0,
                    Sql::count("select count(*) from spzhd where bj='xs'"),
                    Sql::count("select count(*) from spzhd where bj='ts'"));

        using PS = PartnerStatement;
        const QString supplier = FiveYearShop::Supplier(7);
        const QString customer = FiveYearShop::Customer(11);
        const SearchFilter year = yearSearch().Condition();
        const SearchFilter supplierYear = yearSearch(QStringLiteral("ghs"), supplier).Condition();
        const SearchFilter customerYear = yearSearch(QStringLiteral("kh"), customer).Condition();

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
        StatementSearch black;
        black.exact = true;
        black.add(QStringLiteral("sprkinfo.spmc"), QString());
        black.add(QStringLiteral("sprkinfo.xhgg"), QString());
        black.add(QStringLiteral("sprkinfo.ys"), FiveYearShop::Goods(0).ys);

        auto supplierTab = [&](int tab, bool detail) {
            return [&sw, tab, detail] {
                sw.RzPageControl1->setCurrentIndex(tab);
                QRadioButton* r = tab == 0 ? (detail ? sw.Rdo1 : sw.Rdo2) : (detail ? sw.Rdo3 : sw.Rdo4);
                const QSignalBlocker block(r);
                r->setChecked(true);
                if (tab == 0)
                    SupplyDetailMode = detail;
                else
                    SupplierSalesDetailMode = detail;
            };
        };
        auto customerTab = [&](bool detail) {
            return [&cw, detail] {
                cw.RzPageControl1->setCurrentIndex(0);
                const QSignalBlocker block(detail ? cw.Rdo1 : cw.Rdo2);
                (detail ? cw.Rdo1 : cw.Rdo2)->setChecked(true);
                CustomerPurchaseDetailMode = detail;
            };
        };

        const QList<Case> cases = {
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
             [&] { sw.RzPageControl1->setCurrentIndex(0); sw.Cmbghs_2->setEditText(QString()); },
             [&] { sw.RzPageControl1->setCurrentIndex(2); }, [&] { return PS::SupplierAccounts({}); }},
            {"客户商品购买情况, a year, every customer, 流水", true, [&] { return cw.DBGridEh1; }, customerTab(true),
             [&] { cw.SearchPurchases(year); }, [&] { return PS::Detail(PS::CustomerPurchases, {}, &year); }},
            {"客户商品购买情况, a year, every customer, 汇总", true, [&] { return cw.DBGridEh2; }, customerTab(false),
             [&] { cw.SearchPurchases(year); }, [&] { return PS::Summary(PS::CustomerPurchases, {}, &year); }},
            {"客户商品购买情况, a year, one customer, 流水", true, [&] { return cw.DBGridEh1; }, customerTab(true),
             [&] { cw.SearchPurchases(customerYear); },
             [&] { return PS::Detail(PS::CustomerPurchases, {}, &customerYear); }},
            {"客户帐务情况, every customer", false, [&] { return cw.DBGridEh3; },
             [&] { cw.RzPageControl1->setCurrentIndex(0); cw.Cmbkh_1->setEditText(QString()); },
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
            const double ratio = median(p) / std::max(median(b), 0.001);
            const bool met = ratio <= 1.5 && median(p) < 300;
            if (c.yearsPeriod && !met)
                ok = false;
            std::printf("%-62s %8d %9.1f %9.1f %6.2f%s\n", qPrintable(c.title), rows, median(p), median(b), ratio,
                        c.yearsPeriod ? (met ? "" : "  missed") : "  (no period)");
            std::fflush(stdout);
        }
        delete summary;
        frmghsgh_bill_info = nullptr;
        frmkhxs_bill_info = nullptr;
        delete DM;
        return ok ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
