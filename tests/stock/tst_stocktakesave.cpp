/*
 * Tests the stocktake save path against the test database. A header is built, goods are counted
 * into draft lines with StocktakeCount, and StocktakeSave::Check reports the first problem.
 * StocktakeSave::Save then posts the differences to the supplier stock rows, or throws DbError and
 * leaves everything as it was. Each test opens a fresh TestWorld and StockShop before touching
 * data, and compares snapshot() or stockRows() before and after to show what changed. A
 * DocumentDelete built from StocktakeSave::Frame() takes a saved document back out.
 */
#include "DocumentDelete.h"
#include "StockShop.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "yldata.h"
#include "share.h"
#include <QtTest>

using namespace StockShop;

namespace {
// Builds an unsaved header dated kDay for the given warehouse, with the next free PD number and
// the logged-in operator; the tests later match counter, note and operator against the pdd row.
StocktakeDocument stocktake(const QString& warehouse = QStringLiteral("总店"))
{
    StocktakeDocument d;
    d.operatorName = CurrentOperator;
    d.number = NextDocumentNumber("PD", "pdd", "pddh", kDay);
    d.date = kDay;
    d.warehouse = warehouse;
    d.counter = QStringLiteral("李四");
    d.note = QStringLiteral("月末盘点");
    return d;
}

// Counts the goods in the warehouse as the count dialog does after a pick.
void count(const StocktakeDocument& d, const GoodsKey& g, qint64 counted, const QString& warehouse = QStringLiteral("总店"))
{
    // The cost 40.256 is shown rounded to 40.26, so each unit of difference is worth 40.26 in the
    // saved amounts.
    StocktakeLine picked = line(g, 0, {}, "40.256");
    // The book quantity is read from the warehouse at count time, and the difference is taken
    // against it.
    picked.booked = StockTables::WarehouseQuantity(g, warehouse);
    StocktakeCount::Count(d.number, warehouse, picked, counted);
}

// The saved lines of a document as "supplier book→count (difference, amount)".
QStringList savedLines(const QString& number)
{
    QStringList out;
    // Rows with an empty pdrq are left out, so only lines that carry a date are listed, in
    // insertion order.
    QSqlQuery q = Sql::exec(QStringLiteral("select ghs, kcsl, pdsl, yksl, ykje from pddinfo where pddh = ? and "
                                           "pdrq <> '' order by ID"),
                            {number});
    while (q.next())
        out << QStringLiteral("%1 %2→%3 (%4, %5)")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        Money::fromVariant(q.value(4)).text2());
    return out;
}
}

class TestStocktakeSave : public QObject {
    Q_OBJECT
private slots:
    void countFigures_data()
    {
        QTest::addColumn<qint64>("counted");
        QTest::addColumn<qint64>("booked");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("shownCost");
        QTest::addColumn<qint64>("difference");
        QTest::addColumn<QString>("amount");
        // The amount uses the cost rounded to two places: 12.3456 shows as 12.35, and -2 × 12.35
        // gives -24.70, where the unrounded cost would give -24.69.
        QTest::newRow("loss at a cost of four decimals") << qint64(3) << qint64(5) << "12.3456" << "12.35" << qint64(-2) << "-24.70";
        QTest::newRow("surplus") << qint64(8) << qint64(5) << "10" << "10.00" << qint64(3) << "30.00";
        // 7.125 rounds up to 7.13; with no difference the amount is 0.00, and in the next row -2 ×
        // 7.13 gives -14.26.
        QTest::newRow("as booked, half a fen up") << qint64(4) << qint64(4) << "7.125" << "7.13" << qint64(0) << "0.00";
        QTest::newRow("loss at half a fen up") << qint64(3) << qint64(5) << "7.125" << "7.13" << qint64(-2) << "-14.26";
    }
    void countFigures()
    {
        QFETCH(qint64, counted);
        QFETCH(qint64, booked);
        QFETCH(QString, cost);
        QFETCH(QString, shownCost);
        QFETCH(qint64, difference);
        QFETCH(QString, amount);
        // Compute works on the three figures alone, with no database.
        const StocktakeCount::Figures f = StocktakeCount::Compute(counted, booked, MoneyValue(cost));
        QCOMPARE(f.cost.text2(), shownCost);
        QCOMPARE(f.difference, difference);
        QCOMPARE(f.amount.text2(), amount);
    }

    // A surplus goes to the oldest supplier row; a loss empties the oldest row and
    // takes the rest from the next, saved as one line per row. Deleting each
    // document takes back exactly what its lines posted.
    void surplusThenLossThenBothDeleted()
    {
        TestWorld world;
        world.login();
        StockShop::open();
        const QString opening = snapshot();

        const StocktakeDocument first = stocktake();
        // The warehouse books 9 chargers here, and that book is read into each count.
        count(first, kCharger, 12);
        count(first, kPhone, 3);
        count(first, kCharger, 13);   // counted again: the same line takes the new count
        // Three counts leave two draft lines, keyed to the number with this computer's name
        // appended.
        QCOMPARE(TestWorld::count("pddinfo", "pddh_bak=?", {first.number + "TESTPC"}), qint64(2));
        QVERIFY(!StocktakeSave::Check(first));
        StocktakeSave::Save(first);
        // For the charger, the book is 9 and the count 13, so the difference is 4 and the amount 4
        // × 40.26 = 161.04; the phone line is saved with a zero difference.
        QCOMPARE(savedLines(first.number), QStringList({"华为代理 9→13 (4, 161.04)", "华为代理 3→3 (0, 0.00)"}));
        QCOMPARE(stockRows(), QStringList({"总店/华为代理/充电器=9", "总店/华为代理/华为Mate60=2",
                                           "总店/天音通信/充电器=4", "总店/天音通信/华为Mate60=1"}));
        // The kcxx total for chargers becomes the counted 13.
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp='充电器'").toLongLong(), 13LL);
        QCOMPARE(TestWorld::count("pdd", "pddh=? and pdck='总店' and pdr='李四' and bz='月末盘点' and czy='系统管理员'",
                                  {first.number}),
                 qint64(1));
        VERIFY_BOOKS();
        const QString afterFirst = snapshot();

        const StocktakeDocument second = stocktake();
        // Counting 2 against a book of 13 is a loss of 11, split 9 and 2 over the two supplier
        // rows: -9 × 40.26 = -362.34 and -2 × 40.26 = -80.52.
        count(second, kCharger, 2);
        StocktakeSave::Save(second);
        QCOMPARE(savedLines(second.number),
                 QStringList({"天音通信 4→2 (-2, -80.52)", "华为代理 9→0 (-9, -362.34)"}));
        QCOMPARE(stockRows(), QStringList({"总店/华为代理/充电器=0", "总店/华为代理/华为Mate60=2",
                                           "总店/天音通信/充电器=2", "总店/天音通信/华为Mate60=1"}));
        // Together the per-row lines carry the document's whole book of 13 and its count of 2.
        QCOMPARE(TestWorld::scalar("select sum(kcsl) || '/' || sum(pdsl) from pddinfo where pddh=?", {second.number})
                     .toString(),
                 QStringLiteral("13/2"));
        VERIFY_BOOKS();

        // Deletes run newest first; each is checked against the snapshot taken before that
        // document's save, comparing only the first six ';'-separated parts.
        const DocumentDelete remove(StocktakeSave::Frame());
        remove.Delete(second.number);
        QCOMPARE(snapshot().section(u';', 0, 5), afterFirst.section(u';', 0, 5));
        VERIFY_BOOKS();
        remove.Delete(first.number);
        QCOMPARE(snapshot().section(u';', 0, 5), opening.section(u';', 0, 5));
        // Once both deletes have run, no stocktake line of either document remains.
        QCOMPARE(TestWorld::count("pddinfo"), qint64(0));
        VERIFY_BOOKS();
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("countedIn");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<qint64>("counted");
        QTest::addColumn<QString>("message");
        // Count stores the negative count in the draft, but Check and Save refuse it.
        QTest::newRow("a count below 0") << "总店" << "充电器" << qint64(-4) << "盘点数量不能小于0！";
        QTest::newRow("phones counted short")
            << "总店" << "华为Mate60" << qint64(2)
            << "商品“华为Mate60”是有手机串号的商品，盘盈盘亏须按串号办理入库或退货，不能在盘点单中调整！";
        // The lines are counted in 分店, while the document's warehouse is 总店.
        QTest::newRow("lines counted in another warehouse")
            << "分店" << "充电器" << qint64(1) << "盘点明细商品是在仓库“分店”中盘点的，不能作为仓库“总店”的盘点单执行！";
    }
    // Refused by the checks and by the execution itself; nothing changes.
    void refusals()
    {
        QFETCH(QString, countedIn);
        QFETCH(QString, goods);
        QFETCH(qint64, counted);
        QFETCH(QString, message);
        TestWorld world;
        world.login();
        StockShop::open();
        const QString before = snapshot();
        const StocktakeDocument d = stocktake();
        // The row's goods name picks the phone key or the charger key.
        StocktakeLine picked = line(goods == kPhone.spmc ? kPhone : kCharger, 0);
        picked.booked = StockTables::WarehouseQuantity(picked.goods, QStringLiteral("总店"));
        StocktakeCount::Count(d.number, countedIn, picked, counted);
        const auto problem = StocktakeSave::Check(d);
        QVERIFY(problem);
        QCOMPARE(problem->text, message);
        // Save refuses on its own with DbError, without relying on a prior Check.
        QVERIFY_THROWS_EXCEPTION(DbError, StocktakeSave::Save(d));
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }

    // Stock taken out between the count and the execution: the loss is more than
    // the warehouse holds, and nothing is posted.
    void lossBeyondTheStockLeft()
    {
        TestWorld world;
        world.login();
        StockShop::open();
        const StocktakeDocument d = stocktake();
        // Counting 0 against a book of 9 makes a loss of 9.
        count(d, kCharger, 0);
        // After the count, one supplier row is cut to 1 and the total to 6, so the warehouse no
        // longer holds the 9 the loss would remove.
        TestWorld::exec("update sprkinfo set rksl = 1 where spmc = '充电器' and ghs = '天音通信'");
        TestWorld::exec("update kcxx set kcsl = 6 where pp = '充电器'");
        const QString before = snapshot();
        try {
            StocktakeSave::Save(d);
            QFAIL("executed");
        } catch (const DbError& e) {
            // The message names the loss of 9, not the 6 that are left.
            QCOMPARE(e.message(), QStringLiteral("商品：充电器在仓库【总店】的库存不足9！请检查。"));
        }
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestStocktakeSave)
#include "tst_stocktakesave.moc"
