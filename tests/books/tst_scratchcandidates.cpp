#include "DatabaseSetup.h"
#include "ScratchCandidates.h"
#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QtTest>

// The candidate lines of the selection dialogs in the scratch database: kept
// apart per dialog kind and computer, copied into a document in one go.
namespace {
GoodsLine line(const QString& name, qint64 quantity, const QString& serials = {})
{
    GoodsLine l;
    l.goods = {name, QStringLiteral("X1"), QStringLiteral("黑色")};
    l.dw = QStringLiteral("台");
    l.price = Money::fromInt(10);
    l.sl = quantity;
    l.zje = l.price * quantity;
    l.ch = serials;
    return l;
}
}

class TestScratchCandidates : public QObject {
    Q_OBJECT
private slots:
    // A dialog sees, changes, clears and copies only the rows of its own kind made
    // on this computer; a sales candidate left behind never reaches a stock-in.
    void eachDialogKeepsToItsOwn()
    {
        TestWorld world;
        const ScratchCandidates mine(ScratchCandidates::StockIn);
        const ScratchCandidates sales(QStringLiteral("xsck"));
        const ScratchCandidates elsewhere(ScratchCandidates::StockIn, QStringLiteral("OTHERPC"));
        mine.add(line("甲", 2, "A1\r\nB1"));
        const qint64 sale = sales.add(line("甲", 5, "a1"));
        const qint64 other = elsewhere.add(line("甲", 7));
        QCOMPARE(mine.count(), qint64(1));
        QCOMPARE(mine.quantity(line("甲", 0).goods), qint64(2));
        QCOMPARE(mine.total(), Money::fromInt(20));
        QVERIFY(mine.repeatedSerial().isEmpty());   // a1 is the sales dialog's

        mine.update(sale, Money::fromInt(1), 1, {});
        mine.remove(other);
        mine.clear();
        QCOMPARE(sales.lines().value(0).sl, qint64(5));
        QCOMPARE(elsewhere.count(), qint64(1));

        mine.add(line("乙", 1, "C1"));
        mine.add(line("丙", 2, "D1\r\n c1 "));
        QCOMPARE(mine.repeatedSerial(), QStringLiteral("c1"));
        QStringList copied;
        QCOMPARE(mine.CopySelectedLines([&](const GoodsLine& g) { copied << g.goods.spmc; }), 2);
        QCOMPARE(copied, QStringList({"乙", "丙"}));
        QCOMPARE(mine.count(), qint64(0));
        QCOMPARE(TestWorld::count("templssp", {}, {}, true), qint64(2));
    }

    // A copy that fails part way puts no line into the document and keeps the candidates.
    void failedCopyChangesNothing()
    {
        TestWorld world;
        const ScratchCandidates mine(ScratchCandidates::PurchaseReturn);
        mine.add(line("甲", 1));
        mine.add(line("乙", 1));
        int appended = 0;
        QVERIFY_THROWS_EXCEPTION(DbError, mine.CopySelectedLines([&](const GoodsLine& g) {
            if (++appended == 2)
                throw DbError(QStringLiteral("明细表被锁定"));
            Sql::exec(QStringLiteral("insert into thinfo (thid, thid_bak, spmc) values ('TH1', 'TH1TESTPC', ?)"),
                      {g.goods.spmc});
        }));
        QCOMPARE(TestWorld::count("thinfo"), qint64(0));
        QCOMPARE(mine.count(), qint64(2));
    }

    // A scratch file made before candidates carried their dialog and computer gets
    // the two columns at start; its rows stay, belonging to no dialog.
    void olderScratchFileIsBroughtUpToDate()
    {
        TestWorld world;
        TestWorld::exec("drop table templssp", {}, true);
        TestWorld::exec("CREATE TABLE templssp (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "spmc TEXT NOT NULL DEFAULT '' COLLATE NOCASE, xhgg TEXT NOT NULL DEFAULT '' COLLATE NOCASE, "
                        "ys TEXT NOT NULL DEFAULT '' COLLATE NOCASE, dw TEXT NOT NULL DEFAULT '' COLLATE NOCASE, "
                        "cd TEXT NOT NULL DEFAULT '' COLLATE NOCASE, jhj REAL NOT NULL DEFAULT 0, "
                        "sl INTEGER NOT NULL DEFAULT 0, zje REAL NOT NULL DEFAULT 0, "
                        "ch TEXT NOT NULL DEFAULT '' COLLATE NOCASE, ck TEXT NOT NULL DEFAULT '' COLLATE NOCASE, "
                        "jsr TEXT NOT NULL DEFAULT '' COLLATE NOCASE, djh TEXT NOT NULL DEFAULT '' COLLATE NOCASE)",
                        {}, true);
        TestWorld::exec("insert into templssp (spmc, sl) values ('旧行', 1)", {}, true);
        delete DM;
        CreateDataModule();
        QVERIFY(DatabaseVersionIsCurrent());
        QCOMPARE(TestWorld::count("pragma_table_info('templssp')", "name in ('xzlx', 'jsjm')", {}, true), qint64(2));
        const ScratchCandidates mine(ScratchCandidates::StockIn);
        QCOMPARE(mine.count(), qint64(0));
        mine.add(line("甲", 1));
        QCOMPARE(mine.count(), qint64(1));
        QCOMPARE(TestWorld::count("templssp", "spmc='旧行'", {}, true), qint64(1));
    }
};

QTEST_MAIN(TestScratchCandidates)
#include "tst_scratchcandidates.moc"
