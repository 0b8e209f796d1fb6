// The five-year shop that every benchmark runs on: its books balance, it holds
// what it promises, and the cache hands out copies that do not share changes.
#include "FiveYearShop.h"
#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QtTest>

class TestFiveYearShop : public QObject {
    Q_OBJECT
private slots:
    void smallShopBalancesAndHoldsItsFigures()
    {
        TestWorld w;
        const double scale = 0.01;
        const FiveYearShopFigures planned = FiveYearShop::Planned(scale);
        const FiveYearShopFigures built = FiveYearShop::Build(scale);
        VERIFY_BOOKS();

        QCOMPARE(TestWorld::count("kcxx"), qint64(planned.goods));
        QCOMPARE(TestWorld::count("ghsxx"), qint64(planned.suppliers));
        QCOMPARE(TestWorld::count("khxx"), qint64(planned.customers));
        QCOMPARE(TestWorld::count("ygxx"), qint64(planned.staff));
        QCOMPARE(TestWorld::count("ckxx"), qint64(planned.warehouses));
        QCOMPARE(TestWorld::count("rkd"), qint64(planned.stockIns));
        QCOMPARE(TestWorld::count("thd"), qint64(planned.returns));
        QCOMPARE(TestWorld::count("spzhd"), planned.journalRows);
        QCOMPARE(TestWorld::count("spch"), planned.serialsInStock);
        QCOMPARE(built.journalRows, planned.journalRows);
        QCOMPARE(built.serialsInStock, planned.serialsInStock);
        QCOMPARE(built.unsavedLines, qint64(5));
        // the sales: every planned line sold out of the stock of its day, the
        // phones one serial each, their commission and returnable rests with them
        QCOMPARE(built.salesLines, planned.salesLines);
        QCOMPARE(TestWorld::count("xsd"), qint64(built.sales));
        QCOMPARE(TestWorld::count("xsinfo", "xsrq <> ''"), planned.salesLines);
        QCOMPARE(TestWorld::count("xsjl"), planned.salesLines);
        QCOMPARE(TestWorld::count("ygz_tc_info", "sl > 0"), planned.salesLines);
        QCOMPARE(TestWorld::count("xsspinfo"), built.soldSerials - built.salesReturns);
        QCOMPARE(TestWorld::count("xsd", "xsrq = '2026-01-19'") >= 2, true);
        QVERIFY(TestWorld::count("xsd", "fkfs = '挂帐'") > 0);
        QVERIFY(TestWorld::count("khyskinfo k join xsd x on x.xsid = k.xsid", "k.skrq > x.xsrq") > 0);
        QVERIFY(TestWorld::count("xsd", "xslx = '批发'") > 0);
        // the sales returns of the last day: a phone each, back in stock, its record reduced
        QCOMPARE(built.salesReturns, planned.salesReturns);
        QCOMPARE(TestWorld::count("xsthd", "tsrq = '2026-01-19'"), qint64(planned.salesReturns));
        QCOMPARE(TestWorld::count("xsthinfo x join spch c on c.ch = x.ch", "x.tsrq <> ''"), qint64(planned.salesReturns));
        QVERIFY(TestWorld::count("xsthd", "fkfs = '挂帐' and yf > 0") > 0);
        QCOMPARE(built.priceProtections, planned.priceProtections);
        QCOMPARE(built.rebates, planned.rebates);
        QVERIFY(planned.priceProtections > 4 && planned.rebates > 3);
        // goods moved between the warehouses and counted, the last day's through the program
        QCOMPARE(TestWorld::count("dbd"), qint64(built.transfers));
        QCOMPARE(TestWorld::count("pdd"), qint64(built.stocktakings));
        QVERIFY(built.transfers > 2 && built.stocktakings > 1);
        QCOMPARE(TestWorld::count("dbd", "dbrq = '2026-01-19'"), qint64(2));
        QCOMPARE(TestWorld::count("pdd", "pdrq = '2026-01-19'"), qint64(1));
        QVERIFY(TestWorld::count("dbinfo", "ch <> ''") > 0);
        QVERIFY(TestWorld::count("pddinfo", "yksl < 0") > 0 && TestWorld::count("pddinfo", "yksl > 0") > 0);

        // five years of business; the last day was saved through the program's saves
        QCOMPARE(TestWorld::scalar("select min(rkrq) from rkd").toString(), QString("2021-01-20"));
        QCOMPARE(TestWorld::scalar("select max(rkrq) from rkd").toString(), QString("2026-01-19"));
        QVERIFY(TestWorld::count("rkd", "rkrq = '2026-01-19' and rkid like 'RK202601190%'") >= 2);
        QCOMPARE(TestWorld::count("thd", "thrq = '2026-01-19'"), qint64(1));
        QVERIFY(TestWorld::count("rkd", "fkfs = '挂帐'") > 0);
        QVERIFY(TestWorld::count("ghsyfkinfo g join rkd r on r.rkid = g.rkid", "g.fkrq > r.rkrq") > 0);
        QVERIFY(TestWorld::count("ghsytkinfo") > 0);
        QVERIFY(TestWorld::count("ghsytkinfo t join ghsjbd j on j.jbid = t.djid") > 0);
        QCOMPARE(TestWorld::count("khjbfldtemp"), qint64(2));
        QCOMPARE(TestWorld::count("ghsjbd", "jbrq = '2026-01-19'"), qint64(1));
        // every phone line carries one serial per phone; accessories none
        QCOMPARE(TestWorld::count("spzhd", "ch <> '' and length(ch) <> 15 * abs(sl) + 2 * (abs(sl) - 1)"), qint64(0));
        QVERIFY(TestWorld::scalar("select max(length(pp)) from kcxx").toInt() > 40);
        QVERIFY(TestWorld::scalar("select max(length(ghsmc)) from ghsxx").toInt() > 30);
        QCOMPARE(TestWorld::scalar("select pp from kcxx order by ID limit 1").toString(), FiveYearShop::Goods(0).spmc);
        // the counters continue where the books end
        QCOMPARE(TestWorld::scalar("select RK_Max from baseset").toLongLong() / 10000, qint64(20260119));
    }

    void cachedShopIsCopiedForEachCaller()
    {
        QTemporaryDir cache, a, b;
        qputenv("YLMOBILE_SHOP_CACHE", cache.path().toUtf8());
        const FiveYearShopFigures first = FiveYearShop::Open(a.path(), 0.002);
        QCOMPARE(Sql::count("select count(*) from rkd"), qint64(first.stockIns));
        Sql::exec("delete from rkd");
        delete DM;
        DM = nullptr;

        const FiveYearShopFigures second = FiveYearShop::Open(b.path(), 0.002);
        QCOMPARE(second.stockIns, first.stockIns);
        QCOMPARE(Sql::count("select count(*) from rkd"), qint64(first.stockIns));
        VERIFY_BOOKS();
        delete DM;
        DM = nullptr;
        qunsetenv("YLMOBILE_SHOP_CACHE");
    }
};

QTEST_GUILESS_MAIN(TestFiveYearShop)
#include "tst_fiveyearshop.moc"
