/*
 * Tests that DocumentDelete reverses a saved stock-in or purchase return in full, and that it
 * refuses the whole deletion when the reversal would break the books. Each slot starts a fresh
 * TestWorld and seeds goods, supplier and warehouse with shop(). It saves documents through
 * ShopBuilder, then deletes them through a DocumentDelete built from that save's Frame(). The
 * helpers build lines and documents dated kDay, read the average cost and snapshot every table a
 * deletion touches. VERIFY_BOOKS checks after each step that the books agree.
 */
#include "DocumentDelete.h"
#include "DocumentNumbers.h"
#include "PurchaseReturnSave.h"
#include "Sql.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "StockTables.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QtTest>

namespace {
const QDate kDay(2026, 1, 15);   // the documents' day; the clock says 2026-01-20
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};
const QString kSupplier = QStringLiteral("华为代理");

// Seeds both goods rows in kcxx with no stock, plus the supplier and the single warehouse 总店 that
// every document here uses.
void shop()
{
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳')", {kPhone.spmc, kPhone.xhgg, kPhone.ys});
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'个','东莞')", {kCase.spmc, kCase.xhgg, kCase.ys});
    TestWorld::exec("insert into ghsxx (ghsmc, lxr) values (?, '王经理')", {kSupplier});
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
}

// Builds a document line whose total is price times quantity, so "1000" and 2 give 2000. The unit
// is 个 for the case and 台 otherwise, and serials are separated by "\r\n", one per unit.
DocumentLine line(const GoodsKey& g, const char* price, qint64 qty, const QString& serials = {})
{
    return {0, g, g.spmc == kCase.spmc ? "个" : "台", "深圳", MoneyValue(price), qty, MoneyValue(price) * qty, serials};
}

// Saves a stock-in from kSupplier on kDay and returns its number. When the mode is on account,
// partial is the amount paid at once.
QString stockIn(const QList<DocumentLine>& lines, const QString& mode = PayInFull, const char* partial = "0")
{
    return ShopBuilder::StockIn(lines, {.date = kDay, .partner = kSupplier, .mode = mode, .partial = partial}).number;
}

// Saves a purchase return the same way and returns its number; partial is then the amount refunded
// at once.
QString purchaseReturn(const QList<DocumentLine>& lines, const QString& mode = PayInFull, const char* partial = "0")
{
    return ShopBuilder::PurchaseReturn(lines, {.date = kDay, .partner = kSupplier, .mode = mode, .partial = partial})
        .number;
}

// Everything a failed deletion must leave as it was.
QString snapshot()
{
    QStringList s;
    // Collects the row counts of the document, serial, journal and payment tables, then the stock
    // rows per warehouse and supplier, each goods row's quantity and cost, and the supplier
    // ledger. Joining them into one string lets a single compare cover all of them.
    for (const char* t : {"spch", "spzhd", "rkd", "rkinfo", "thd", "thinfo", "ghsyfkinfo", "ghsytk", "ghsytkinfo"})
        s << QString::number(TestWorld::count(t));
    s << TestWorld::scalar("select group_concat(ck || ghs || rksl) from sprkinfo").toString();
    s << TestWorld::scalar("select group_concat(kcsl || '/' || cbj) from kcxx").toString();
    s << TestWorld::scalar("select group_concat(yfje || yf || wfje || ytje || yt || wtje) from ghsyfyt").toString();
    return s.join(u';');
}

// Reads the average cost cbj of the goods row, matched by name alone.
Money cost(const GoodsKey& g = kPhone)
{
    return Money::fromVariant(TestWorld::scalar("select cbj from kcxx where pp = ?", {g.spmc}));
}
}

class TestDocumentDelete : public QObject {
    Q_OBJECT
private slots:
    // Deleting stock-ins undoes them: stock, serials, journal, cost, payments and
    // ledger, with the payments made after the save.
    void stockInsDeleted()
    {
        TestWorld w;
        shop();
        const DocumentDelete deletion(StockInSave::Frame());
        // The first stock-in is 2 phones at 1000 and 3 cases at 5, 2015 in all, with 500 paid. The
        // second is 1 phone at 1300, unpaid, so the phone's average cost is (2000 + 1300) / 3 =
        // 1100.
        const QString first =
            stockIn({line(kPhone, "1000", 2, "A1\r\nA2"), line(kCase, "5", 3)}, PayOnAccount, "500");
        const QString second = stockIn({line(kPhone, "1300", 1, "B1")}, PayOnAccount);
        QCOMPARE(cost(), MoneyValue("1100"));
        // a later payment of 300 on the second, as the settlement dialog books it
        const QString payment = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", QDate(2026, 1, 20));
        MoneyRecords::SupplierPayments().Add({payment, "2026-01-20", kSupplier, MoneyValue("300"), "李四", "", "", second});
        CommitDocumentNumber("FK", payment);
        // The payment is booked by hand in the record table, the document's row and the ledger,
        // which are the three places the deletion must take it back from.
        TestWorld::exec("update rkd set yf = 300, wfje = 1000 where rkid = ?", {second});
        PartnerLedger::Suppliers().Add(LedgerTriples::Payable, kSupplier,
                                       {PayOnAccount, Money(), MoneyValue("300"), -MoneyValue("300")});
        VERIFY_BOOKS();

        // Deleting the second removes both its 1300 and the later 300. The cost returns to (3300 -
        // 1300) / 2 = 1000, and the ledger goes from 3315/800/2515 back to 2015/500/1515.
        deletion.Delete(second);
        QCOMPARE(cost(), MoneyValue("1000"));
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp = ?", {kPhone.spmc}).toLongLong(), qint64(2));
        QCOMPARE(TestWorld::count("spch", "ch = 'B1'"), qint64(0));
        QCOMPARE(TestWorld::count("spzhd", "djh = ?", {second}) + TestWorld::count("rkinfo", "rkid = ?", {second}) +
                     TestWorld::count("ghsyfkinfo", "rkid = ?", {second}) + TestWorld::count("rkd", "rkid = ?", {second}),
                 qint64(0));
        QCOMPARE(TestWorld::scalar("select yfje || '/' || yf || '/' || wfje from ghsyfyt").toString(),
                 QString("2015.0/500.0/1515.0"));
        VERIFY_BOOKS();

        // the last stock of the goods: no cost is left, and the emptied stock rows go
        deletion.Delete(first);
        QCOMPARE(cost(), Money());
        QCOMPARE(cost(kCase), Money());
        QCOMPARE(TestWorld::count("sprkinfo") + TestWorld::count("spch") + TestWorld::count("spzhd"), qint64(0));
        QCOMPARE(TestWorld::scalar("select yfje + yf + wfje from ghsyfyt").toDouble(), 0.0);
        VERIFY_BOOKS();
        // A number that is already deleted is refused with DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, deletion.Delete(first));
    }

    void purchaseReturnDeleted()
    {
        TestWorld w;
        shop();
        // 3 phones and 5 cases come in, then 1 phone and 2 cases go back with 100 refunded at
        // once, so the deletion must bring stock back to 3 and 5.
        stockIn({line(kPhone, "1000", 3, "A1\r\nA2\r\nA3"), line(kCase, "5", 5)});
        const QString ret = purchaseReturn({line(kPhone, "990", 1, "A1"), line(kCase, "5", 2)}, PayOnAccount, "100");
        VERIFY_BOOKS();

        DocumentDelete(PurchaseReturnSave::Frame()).Delete(ret);
        // the phone is back where it was returned from, with the day it came back
        QCOMPARE(TestWorld::scalar("select ck || ghs || rq from spch where ch = 'A1'").toString(),
                 QString("总店华为代理2026-01-20"));
        QCOMPARE(TestWorld::scalar("select group_concat(kcsl) from kcxx").toString(), QString("3,5"));
        QCOMPARE(TestWorld::count("ghsytk") + TestWorld::count("ghsytkinfo") + TestWorld::count("thd") +
                     TestWorld::count("thinfo") + TestWorld::count("spzhd", "bj = 'tk'"),
                 qint64(0));
        // The refund-due columns of the supplier ledger drop to nothing, including the 100
        // refunded with the return.
        QCOMPARE(TestWorld::scalar("select ytje + yt + wtje from ghsyfyt").toDouble(), 0.0);
        // The cost that the return moved is back to the stock-in's 1000.
        QCOMPARE(cost(), MoneyValue("1000"));
        VERIFY_BOOKS();
    }

    // A deletion whose reversal would break the books is refused whole.
    void reversalThatWouldBreakTheBooksRefused_data()
    {
        // Each row names a story that makes the deletion impossible, together with the exact
        // message the refusal must carry.
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("text");
        QTest::newRow("a phone of the stock-in returned since")
            << "phone returned" << "串号：A1不在仓库【总店】供货商【华为代理】的库存中！请检查。";
        QTest::newRow("accessories of the stock-in returned since")
            << "cases returned" << "商品：手机壳在仓库【总店】供货商【华为代理】的库存不足3！请检查。";
        QTest::newRow("a returned phone in stock again")
            << "phone back" << "串号：A1与数据库中已有串号重复！请检查。";
    }
    void reversalThatWouldBreakTheBooksRefused()
    {
        QFETCH(QString, story);
        QFETCH(QString, text);
        TestWorld w;
        shop();
        const QString in = stockIn({line(kPhone, "1000", 2, "A1\r\nA2"), line(kCase, "5", 3)});
        // Either the phone A1 or two of the three cases go back to the supplier, leaving the
        // stock-in's quantities no longer in stock.
        const QString ret = purchaseReturn(story == "cases returned" ? QList<DocumentLine>{line(kCase, "5", 2)}
                                                                      : QList<DocumentLine>{line(kPhone, "1000", 1, "A1")});
        // A1 is then stocked in again, so deleting the return would bring back a serial that is
        // already in stock.
        if (story == "phone back")
            stockIn({line(kPhone, "1000", 1, "A1")});
        const QString before = snapshot();
        // In the first two stories the stock-in is deleted and needs stock that has left, either
        // A1 or 3 cases when only 1 remains. In the third story the return is deleted.
        const DocumentDelete deletion(story == "phone back" ? PurchaseReturnSave::Frame() : StockInSave::Frame());
        try {
            deletion.Delete(story == "phone back" ? ret : in);
            QFAIL("the deletion went through");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), text);
        }
        // The refusal must come before anything is written, so every table in the snapshot is as
        // it was.
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }

    // Lines another computer left unsaved under the same number are not the
    // document's: the deletion neither reverses nor removes them.
    void unsavedLinesUnderTheNumberStay()
    {
        TestWorld w;
        shop();
        const QString in = stockIn({line(kPhone, "1000", 1, "A1")});
        // A line is left unsaved under the same number by "OTHERPC". Lines counts only the one
        // saved line, and after the deletion the other's row stays, with rkid_bak built from the
        // number and that computer's name.
        StockInSave::AddUnsavedLine(in, line(kPhone, "1000", 1, "Z9"), "OTHERPC");
        const DocumentDelete deletion(StockInSave::Frame());
        QCOMPARE(deletion.Lines(in).size(), 1);
        deletion.Delete(in);
        QCOMPARE(TestWorld::count("rkinfo"), qint64(1));
        QCOMPARE(TestWorld::scalar("select rkid_bak || ch from rkinfo").toString(), in + "OTHERPCZ9");
        VERIFY_BOOKS();
    }

    // 10 at 100 and 10 at 200 make an average of 150; after 8 are sold the 12
    // left are worth 1800, less than the 2000 the second stock-in brought. Its
    // deletion cannot undo the average then and leaves the cost as it stands
    // instead of writing (1800 - 2000) / 2 = -100.
    void costNeverBelowZero()
    {
        TestWorld w;
        shop();
        stockIn({line(kCase, "100", 10)});
        const QString dearer = stockIn({line(kCase, "200", 10)});
        QCOMPARE(cost(kCase), MoneyValue("150"));
        // TakeStock removes 8 cases inside a transaction, as a sale would, leaving 12.
        DM->Transaction([] { StockTables::TakeStock(kCase, 8, "总店", kSupplier); });   // sold
        DocumentDelete(StockInSave::Frame()).Delete(dearer);
        // 20 - 8 - 10 leaves 2 in stock, and the cost stays at 150.
        QCOMPARE(cost(kCase), MoneyValue("150"));
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp = ?", {kCase.spmc}).toLongLong(), qint64(2));
        VERIFY_BOOKS();
    }

    // Goods a deleted return brings back land in their stock row, made again when it is gone.
    void returnDeletedIntoAMissingStockRow()
    {
        TestWorld w;
        shop();
        stockIn({line(kCase, "5", 4)});
        const QString ret = purchaseReturn({line(kCase, "5", 4)});
        // Returning all 4 cases leaves the stock row at 0. Removing that row makes the deletion
        // create it again.
        TestWorld::exec("delete from sprkinfo where rksl = 0");
        DocumentDelete(PurchaseReturnSave::Frame()).Delete(ret);
        // The rebuilt row takes 深圳 and the unit from the return's line, not the 东莞 of the goods
        // row.
        QCOMPARE(TestWorld::scalar("select ck || ghs || rksl || cd || dw from sprkinfo").toString(),
                 QString("总店华为代理4深圳个"));
        VERIFY_BOOKS();
    }
};

// Runs the slots without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDocumentDelete)
#include "tst_documentdelete.moc"
