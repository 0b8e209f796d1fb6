// The queries of the five-year shop against the bare SQL of exactly the same rows:
//
//   purchases, open      商品采购情况查询 created and shown until its detail list
//                        (every stock-in and return line of five years) is read,
//                        through the event loop (the window shows its first rows
//                        at once and reads the others while idle), and painted;
//                        bare: the query's own detail statement (GoodsQuery) read
//                        row by row.
//   purchases, year      查询 of the detail list with 开单日期 ticked for the last
//                        year, from 查询 to the painted list, every row read;
//                        bare: the same select.
//   purchases, summary   查询 of the summary list for the last year; bare: the same.
//   sales, year/summary  the same on the goods sales query.
//   staff purchases      员工经手采购情况查询 opened (the list table rebuilt from
//                        every stock-in and return, listed and painted, the first
//                        document's lines read); bare: the same delete, inserts
//                        and selects.
//   staff, year          its 查询 by a handler over the last year.
//   rankings             the goods ranking opened (top ten of all time), and the
//                        customer and salesperson rankings' filter over the last
//                        year; bare: the rankings' own statements (SalesRanking).
// The shop's own sales and returns are queried; a shop of an older generator
// without sales gets seeded ones: sales and sales returns with one line each,
// their journal and commission rows, over the five years (one return in
// twenty). Which side runs first alternates, each once the rows of the list
// before have been freed; medians.
//     ./build/bench/bench_queries [rounds] [sales] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "FiveYearShop.h"
#include "GoodsQuery.h"
#include "MessageService.h"
#include "Money.h"
#include "SalesRanking.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmkhxs_index.h"
#include "Tfrmkhxs_index_search.h"
#include "Tfrmspthinfo.h"
#include "Tfrmspthinfo_search.h"
#include "Tfrmsprkinfo.h"
#include "Tfrmsprkinfo_search.h"
#include "Tfrmsprkinfo_search_1.h"
#include "Tfrmspxs_index.h"
#include "Tfrmxsspinfo.h"
#include "Tfrmxsspinfo_search.h"
#include "Tfrmxsspinfo_search_1.h"
#include "Tfrmygxs_index.h"
#include "Tfrmygxs_index_search.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
const QDate kYearFrom = FiveYearShop::LastDay().addYears(-1).addDays(1);
const QDate kYearTo = FiveYearShop::LastDay();

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QSqlDatabase mainDb() { return QSqlDatabase::database(Sql::Main, false); }

QSqlQuery prepare(const QString& sql)
{
    QSqlQuery q(mainDb());
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    return q;
}

void run(QSqlQuery& q, const QVariantList& values = {})
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(": ") + q.lastQuery());
}

// Every value of every row, read through SQLite as the lists read them.
int readAll(const QString& sql, const QVariantList& params = {}) { return int(BareRead(sql, params)); }

int exec(const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = prepare(sql);
    run(q, params);
    return q.numRowsAffected();
}

// Sales and sales returns, one line each, over the five years.
void seedSales(int documents, const FiveYearShopFigures& f)
{
    QSqlDatabase db = mainDb();
    db.transaction();
    QSqlQuery cost = prepare(QStringLiteral("select jj from kcxx where pp=? and xh=? and ys=?"));
    QList<Money> costs;
    for (int g = 0; g < f.goods; ++g) {
        const GoodsKey k = FiveYearShop::Goods(g);
        run(cost, {k.spmc, k.xhgg, k.ys});
        costs << (cost.next() ? Money::fromVariant(cost.value(0)) : Money::fromInt(100));
    }
    QSqlQuery sale = prepare(QStringLiteral("insert into xsd (xsid, kh, chck, xsrq, fkfs, xslx, jsr, bz, czy, ysje, ys, "
                                            "wsje) values (?,?,?,?,'现付','零售',?,'',?,?,?,0)"));
    QSqlQuery ret = prepare(QStringLiteral("insert into xsthd (tsid, tsrq, kh, shck, fkfs, yfje, yf, wfje, jsr, czy, bz) "
                                           "values (?,?,?,?,'现付',?,?,0,?,?,'')"));
    QSqlQuery saleLine = prepare(QStringLiteral(
        "insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, ghs, xsrq, jsr, czy, chck, kh) "
        "values (?,?,?,?,?,'台','深圳',?,?,?,'',?,?,?,?,?,?)"));
    QSqlQuery retLine = prepare(QStringLiteral(
        "insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, xsid, gmjsr, chck, tsrq, thjsr, "
        "czy, shck, kh) values (?,?,?,?,?,'台','深圳',?,?,?,'','',?,?,?,?,?,?,?)"));
    QSqlQuery journal = prepare(QStringLiteral(
        "insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, jsr, czy, ck, ghs, kh, ch) "
        "values (?,?,?,?,?,?,?,'台','深圳',?,?,?,?,?,?,?,?,?,'')"));
    QSqlQuery commission = prepare(QStringLiteral(
        "insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const qint64 days = FiveYearShop::FirstDay().daysTo(FiveYearShop::LastDay());
    const QString op = FiveYearShop::Operator();
    for (int i = 0; i < documents; ++i) {
        const QDate d = FiveYearShop::FirstDay().addDays(qint64(i) * days / documents);
        const int g = int((i * 7919LL) % f.goods);
        const GoodsKey k = FiveYearShop::Goods(g);
        const bool isReturn = i % 20 == 19;
        const int qty = FiveYearShop::IsPhone(g) ? 1 : 1 + i % 4;
        const Money price = costs[g] + costs[g] / 10 + Money::fromInt(20);
        const Money amount = price * qty;
        const Money profit = amount - costs[g] * qty;
        const int sign = isReturn ? -1 : 1;
        const QString number = QStringLiteral("%1%2%3").arg(isReturn ? "TS" : "XS").arg(d.toString("yyyyMMdd"))
                                   .arg(i % 10000, 4, 10, QLatin1Char('0'));
        const QString customer = FiveYearShop::Customer((i * 31) % f.customers);
        const QString warehouse = FiveYearShop::Warehouse(i % f.warehouses);
        const QString staff = FiveYearShop::Staff(i % f.staff);
        const QString supplier = FiveYearShop::Supplier(i % f.suppliers);
        const QString date = DateText(d);
        if (isReturn) {
            run(ret, {number, date, customer, warehouse, amount.toVariant(), amount.toVariant(), staff, op});
            run(retLine, {number, number + FiveYearShop::ComputerName(), k.spmc, k.xhgg, k.ys, price.toVariant(), qty,
                          amount.toVariant(), staff, warehouse, date, staff, op, warehouse, customer});
        } else {
            run(sale, {number, customer, warehouse, date, staff, op, amount.toVariant(), amount.toVariant()});
            run(saleLine, {number, number + FiveYearShop::ComputerName(), k.spmc, k.xhgg, k.ys, price.toVariant(), qty,
                           amount.toVariant(), supplier, date, staff, op, warehouse, customer});
        }
        run(journal, {isReturn ? "ts" : "xs", isReturn ? "销售退货" : "销售出库", number, date, k.spmc, k.xhgg, k.ys,
                      price.toVariant(), sign * qty, (amount * sign).toVariant(), (profit * sign).toVariant(), staff,
                      op, warehouse, supplier, customer});
        const Money fixed = Money::fromInt(FiveYearShop::IsPhone(g) ? 20 : 2);
        const Money onPrice = amount / 100;
        const Money onProfit = profit * 5 / 100;
        run(commission, {MonthText(d), date, warehouse, staff, k.spmc, k.xhgg, k.ys, sign * qty, price.toVariant(),
                         amount.toVariant(), customer, (fixed * sign).toVariant(), (onPrice * sign).toVariant(),
                         (onProfit * sign).toVariant(), ((fixed + onPrice + onProfit) * sign).toVariant(),
                         (profit * sign).toVariant(), number});
    }
    if (!db.commit())
        throw DbError(db.lastError().text());
}

template <typename F>
double timed(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

struct Figures {
    QList<double> program, bare;
    int rows = 0;
};

bool fine = true;

void report(const char* what, const Figures& f, bool yearTarget)
{
    const double p = median(f.program), b = median(f.bare), ratio = p / b;
    const bool ok = ratio <= 1.5 && (!yearTarget || p < 300);
    fine = fine && ok;
    std::printf("%-30s %8d rows   program %9.2f ms   bare %9.2f ms   ratio %5.2f%s\n", what, f.rows, p, b, ratio,
                ok ? "" : yearTarget ? "   (above the target: 1.5 and 300 ms)" : "   (above the target: 1.5)");
    std::fflush(stdout);
}

// One measurement: both sides, alternating which runs first, the same rows.
// Each side starts once the rows of the list before have been given back (a
// worker frees them): neither side runs beside the other's leftovers.
void measure(Figures& fig, int round, const std::function<int()>& program, const std::function<int()>& bare)
{
    int p = 0, b = 0;
    auto runProgram = [&] {
        TADOQuery::WaitForReleasedRows();
        fig.program << timed([&] { p = program(); });
    };
    auto runBare = [&] {
        TADOQuery::WaitForReleasedRows();
        fig.bare << timed([&] { b = bare(); });
    };
    if (round % 2 == 0) { runProgram(); runBare(); } else { runBare(); runProgram(); }
    if (p != b || p == 0)
        throw DbError(QStringLiteral("the program took %1 rows, the bare side %2").arg(p).arg(b));
    fig.rows = p;
}

// The list read to its end through the event loop (the windows read long
// lists on while idle) and painted.
int painted(TDBGrid* g)
{
    LoopUntil([&] { return !g->DataSet() || !g->DataSet()->CanFetchMore(); });
    g->viewport()->repaint();
    return g->RowCount();
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int sales = argc > 2 ? std::max(20, atoi(argv[2])) : 200000;
    const double scale = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    SetComputerNameForTests(QStringLiteral("BENCHPC"));
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    QTemporaryDir dir;
    try {
        const FiveYearShopFigures shop = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n", scale, qPrintable(shop.text()));
        if (Sql::count(QStringLiteral("select count(*) from xsd")) == 0) {
            QElapsedTimer t;
            t.start();
            seedSales(sales, shop);
            std::printf("seeded %d sales and sales returns in %.1f s\n", sales, t.elapsed() / 1000.0);
        }
        std::printf("%d rounds per side; the year: %s to %s\n\n", rounds, qPrintable(DateText(kYearFrom)),
                    qPrintable(DateText(kYearTo)));
        const QVariantList year{DateText(kYearFrom), DateText(kYearTo)};

        // ---- goods queries ----
        for (const bool purchases : {true, false}) {
            // The bare sides run the query's own statements.
            const GoodsQuery query(purchases ? GoodsQuery::Purchases : GoodsQuery::Sales);
            SearchFilter theYear;
            theYear.between(QStringLiteral("kdrq"), DateText(kYearFrom), DateText(kYearTo));
            const auto readQuery = [](const QueryStatement& q) { return readAll(q.sql, q.params); };
            Figures open, detail, summary;
            for (int r = 0; r < rounds; ++r) {
                std::unique_ptr<TGoodsQueryWindow> w;
                measure(open, r, [&] {
                    w.reset(purchases ? static_cast<TGoodsQueryWindow*>(new Tfrmsprkinfo) : new Tfrmxsspinfo);
                    w->show();
                    QCoreApplication::processEvents();
                    return painted(w->DBGridEh1);
                }, [&] { return readQuery(query.Detail()); });
                // The dialog is filled in before the clock starts: the user waits from 查询 on.
                std::unique_ptr<TCriteriaSearchDialog> d(purchases ? static_cast<TCriteriaSearchDialog*>(
                                                                         new Tfrmsprkinfo_search(static_cast<Tfrmsprkinfo*>(w.get())))
                                                                   : new Tfrmxsspinfo_search(static_cast<Tfrmxsspinfo*>(w.get())));
                d->Check1->setChecked(true);
                d->DTP1->setDate(kYearFrom);
                d->DTP2->setDate(kYearTo);
                measure(detail, r, [&] {
                    d->SearchBtnClick();
                    return painted(w->DBGridEh1);
                }, [&] { return readQuery(query.Detail(theYear)); });
                w->Rdo2->setChecked(true);
                w->DBGridEh1->hide();
                w->DBGridEh2->show();
                std::unique_ptr<TCriteriaSearchDialog> s(purchases ? static_cast<TCriteriaSearchDialog*>(
                                                                         new Tfrmsprkinfo_search_1(static_cast<Tfrmsprkinfo*>(w.get())))
                                                                   : new Tfrmxsspinfo_search_1(static_cast<Tfrmxsspinfo*>(w.get())));
                s->Check1->setChecked(true);
                s->DTP1->setDate(kYearFrom);
                s->DTP2->setDate(kYearTo);
                measure(summary, r, [&] {
                    s->SearchBtnClick();
                    return painted(w->DBGridEh2);
                }, [&] { return readQuery(query.Summary(theYear)); });
                w->close();
            }
            report(purchases ? "purchases, open (five years)" : "sales, open (five years)", open, false);
            report(purchases ? "purchases, a year" : "sales, a year", detail, true);
            report(purchases ? "purchases, summary of a year" : "sales, summary of a year", summary, true);
        }

        // ---- staff documents (purchases) ----
        {
            Figures open, search;
            const QString handler = FiveYearShop::Staff(3);
            for (int r = 0; r < rounds; ++r) {
                std::unique_ptr<Tfrmspthinfo> w;
                measure(open, r, [&] {
                    w.reset(new Tfrmspthinfo);
                    w->show();
                    QCoreApplication::processEvents();
                    painted(w->DBGridEh2);
                    return painted(w->DBGridEh1);
                }, [&] {
                    QSqlDatabase db = mainDb();
                    db.transaction();
                    exec("delete from tempygb");
                    const QString into = "insert into tempygb (djh, kdrq, jsr, djlx, fkfs, ck, kh, ysje, ys, wsje, lr, czy, bz) ";
                    exec(into + "select rkid, rkrq, jsr, ?, fkfs, shck, ghs, yfje, yf, wfje, 0, czy, bz from rkd", {"采购入库"});
                    exec(into + "select thid, thrq, jsr, ?, tkfs, thck, ghs, -ytje, -yt, -wtje, 0, czy, bz from thd", {"采购退货"});
                    db.commit();
                    const int n = readAll("select * from tempygb");
                    QSqlQuery first(mainDb());
                    first.exec("select djh from tempygb limit 1");
                    first.next();
                    readAll("select rkid as djid, spmc, xhgg, ys, dw, cd, jhj, jhj as dj, sl, zje, ch from rkinfo "
                            "where rkid = ? and rkrq <> '' order by ID", {first.value(0)});
                    return n;
                });
                Tfrmspthinfo_search d(w.get());
                d.Cmbjsr->setEditText(handler);
                d.Check1->setChecked(true);
                d.DTP1->setDate(kYearFrom);
                d.DTP2->setDate(kYearTo);
                measure(search, r, [&] {
                    d.SearchBtnClick();
                    return painted(w->DBGridEh1);
                }, [&] {
                    return readAll("select * from tempygb where jsr like ? escape '\\' and kdrq between ? and ?",
                                   QVariantList{"%" + handler + "%"} + year);
                });
                w->close();
            }
            report("staff purchases, open", open, false);
            report("staff purchases, a year", search, true);
        }

        // ---- rankings ----
        {
            // The bare sides run the rankings' own statements.
            Figures goods, customers, staff;
            for (int r = 0; r < rounds; ++r) {
                std::unique_ptr<Tfrmspxs_index> g;
                measure(goods, r, [&] {
                    g.reset(new Tfrmspxs_index);
                    g->show();
                    QCoreApplication::processEvents();
                    return painted(g->DBGridEh1);
                }, [&] {
                    const QueryStatement s = SalesRanking(SalesRanking::Goods).Top(10);
                    return readAll(s.sql, s.params);
                });
                g->close();
                Tfrmkhxs_index k;
                k.show();
                QCoreApplication::processEvents();
                Tfrmkhxs_index_search dk(&k);
                dk.DTP1->setDate(kYearFrom);
                dk.DTP2->setDate(kYearTo);
                measure(customers, r, [&] {
                    dk.BtnSaveClick();
                    return painted(k.DBGridEh1);
                }, [&] {
                    const QueryStatement s = SalesRanking(SalesRanking::Customers).TopOfPeriod(kYearFrom, kYearTo, {}, {});
                    return readAll(s.sql, s.params);
                });
                k.close();
                Tfrmygxs_index y;
                y.show();
                QCoreApplication::processEvents();
                Tfrmygxs_index_search dy(&y);
                dy.DTP1->setDate(kYearFrom);
                dy.DTP2->setDate(kYearTo);
                measure(staff, r, [&] {
                    dy.BtnSaveClick();
                    return painted(y.DBGridEh1);
                }, [&] {
                    const QueryStatement s =
                        SalesRanking(SalesRanking::Salespersons).TopOfPeriod(kYearFrom, kYearTo, {}, {});
                    return readAll(s.sql, s.params);
                });
                y.close();
            }
            report("goods ranking, open (all time)", goods, false);
            report("customer ranking, a year", customers, true);
            report("salesperson ranking, a year", staff, true);
        }
        for (const MessageRecord& m : messages.shown)
            std::printf("message: %s\n", qPrintable(m.text));
        delete DM;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
    return fine ? 0 : 1;
}
