/*
 * Checks that the supplier and customer ledger descriptions, the money-record books and the
 * due-document books each write to and remove from their own tables. The ledger test adds one
 * direction's due/settled/outstanding triple for a partner. It then checks that the partner's
 * other triple stays at zero, that later documents add to the row, and that a subtraction takes a
 * document's amounts back. The second test runs the same add, count and remove steps over each
 * money-record book and each due-document book, each inside its own TestWorld.
 */
#include "DueDocuments.h"
#include "MoneyRecords.h"
#include "PartnerLedger.h"
#include "Sql.h"
#include "TestSupport.h"
#include <QtTest>

namespace {
// Amounts are passed as decimal text and become MoneyValue, so each test states its sums exactly
// as written.
DocumentMoney money(const char* mode, const char* due, const char* paid, const char* outstanding)
{
    return {QString::fromUtf8(mode), MoneyValue(due), MoneyValue(paid), MoneyValue(outstanding)};
}
// Joins the three columns of triple t with '/' for one partner, for example "1000.0/300.0/700.0",
// so one comparison checks all three. Table and column names come from the ledger and triple, and
// the partner is a bound parameter.
QString triple(const PartnerLedger& l, const LedgerTriple& t, const QString& partner)
{
    return TestWorld::scalar(QStringLiteral("select %1 || '/' || %2 || '/' || %3 from %4 where %5 = ?")
                                 .arg(QLatin1String(t.due), QLatin1String(t.settled), QLatin1String(t.outstanding),
                                      l.table(), l.column()),
                             {partner})
        .toString();
}
}

// Suppliers and customers keep their books alike; each side is a description
// over its own tables, and these pin the descriptions to the tables.
class TestPartnerBooks : public QObject {
    Q_OBJECT
private slots:
    void ledgerByPartnerAndDirection_data()
    {
        QTest::addColumn<bool>("customers");
        QTest::addColumn<int>("direction");   // 0 payable, 1 refund due, 2 receivable
        QTest::addColumn<int>("other");
        // Each row pairs the direction under test with another direction on the same side, whose
        // triple must stay at zero after the Add.
        QTest::newRow("supplier payable") << false << 0 << 1;
        QTest::newRow("supplier refund due") << false << 1 << 0;
        QTest::newRow("customer receivable") << true << 2 << 0;
        QTest::newRow("customer payable") << true << 0 << 2;
    }
    void ledgerByPartnerAndDirection()
    {
        QFETCH(bool, customers);
        QFETCH(int, direction);
        QFETCH(int, other);
        // The direction column indexes this array, so 0, 1 and 2 mean Payable, RefundDue and
        // Receivable. Reordering it changes what every data row tests.
        const LedgerTriple triples[] = {LedgerTriples::Payable, LedgerTriples::RefundDue, LedgerTriples::Receivable};
        const LedgerTriple& t = triples[direction];
        TestWorld w;
        const PartnerLedger& l = customers ? PartnerLedger::Customers() : PartnerLedger::Suppliers();
        // Master data for 甲方 lets Known find the partner and gives the first Add contacts to copy
        // into the new ledger row.
        TestWorld::exec(QStringLiteral("insert into %1 (%2, lxr, dh, yhzh) values ('甲方', '王经理', '0755-1', '6222-1')")
                            .arg(l.masterTable(), l.masterName()));
        QVERIFY(l.Known(QStringLiteral("甲方")));
        QVERIFY(!l.Known(QStringLiteral("乙方")));

        // the first document creates the row with the contacts and only its own triple
        l.Add(t, QStringLiteral("甲方"), money("挂帐", "1000", "300", "700"));
        QCOMPARE(triple(l, t, QStringLiteral("甲方")), QStringLiteral("1000.0/300.0/700.0"));
        QCOMPARE(triple(l, triples[other], QStringLiteral("甲方")), QStringLiteral("0.0/0.0/0.0"));
        QCOMPARE(TestWorld::scalar(QStringLiteral("select lxr || dh || yhzh from %1").arg(l.table())).toString(),
                 QStringLiteral("王经理0755-16222-1"));
        // later ones add to it; a deletion takes its document's triple back
        l.Add(t, QStringLiteral("甲方"), money("现付", "0.0001", "0.0001", "0"));
        // 1000 + 0.0001 = 1000.0001 and 300 + 0.0001 = 300.0001, so sums keep the fourth decimal
        // place.
        QCOMPARE(triple(l, t, QStringLiteral("甲方")), QStringLiteral("1000.0001/300.0001/700.0"));
        l.Subtract(t, QStringLiteral("甲方"), money("挂帐", "1000", "300", "700"));
        // Taking back the first document leaves only the second: 1000.0001 − 1000 = 0.0001.
        QCOMPARE(triple(l, t, QStringLiteral("甲方")), QStringLiteral("0.0001/0.0001/0.0"));
        // a partner without master data gets empty contacts; one without a row cannot be taken from
        l.Add(t, QStringLiteral("乙方"), money("挂帐", "5", "0", "5"));
        QCOMPARE(TestWorld::scalar(QStringLiteral("select lxr from %1 where %2 = '乙方'").arg(l.table(), l.column()))
                     .toString(),
                 QString(""));
        // 丙方 has no ledger row, so Subtract throws DbError instead of writing negative amounts.
        QVERIFY_THROWS_EXCEPTION(DbError, l.Subtract(t, QStringLiteral("丙方"), money("挂帐", "5", "0", "5")));
    }

    void moneyRecordsAndDueDocuments()
    {
        TestWorld w;
        for (const MoneyRecords* r : {&MoneyRecords::SupplierPayments(), &MoneyRecords::SupplierRefunds(),
                                      &MoneyRecords::CustomerReceipts(), &MoneyRecords::CustomerPayments()}) {
            // The first record's number is kept so the count below can find exactly that row.
            const QString n = r->prefix() + QStringLiteral("202601200001");
            r->Add({n, "2026-01-20", "甲方", MoneyValue("300"), "李四", "张三", "首批", "DOC1"});
            r->Add({r->prefix() + QStringLiteral("202601200002"), "2026-01-21", "甲方", MoneyValue("0.5"), "李四",
                    "张三", "", "DOC1"});
            QCOMPARE(TestWorld::count(r->table(), QStringLiteral("%1 = ? and %2 = '甲方' and jsr = '李四' and czy = '张三'")
                                                      .arg(r->key(), r->partner().column()),
                                      {n}),
                     qint64(1));
            // RemoveOf drops every record citing DOC1, which here is both of them, and leaves the
            // table empty.
            QCOMPARE(r->RemoveOf(QStringLiteral("DOC1")), 2);
            QCOMPARE(TestWorld::count(r->table()), qint64(0));
        }
        for (const DueDocuments* d : {&DueDocuments::SupplierRefundsDue(), &DueDocuments::CustomerPayables()}) {
            d->Add({"退货单", "DOC2", "2026-01-20", "甲方", money("挂帐", "100", "40", "60"), "李四", "备注", "张三"});
            QCOMPARE(TestWorld::count(d->table(), QStringLiteral("djlx = '退货单' and kdrq = '2026-01-20' and %1 = '甲方' "
                                                                 "and jsr = '李四' and bz = '备注' and czy = '张三'")
                                                      .arg(d->partner().column())),
                     qint64(1));
            // Remove matches on both the document type and the number, so the wrong type removes
            // nothing.
            QCOMPARE(d->Remove(QStringLiteral("价保单"), QStringLiteral("DOC2")), 0);
            QCOMPARE(d->Remove(QStringLiteral("退货单"), QStringLiteral("DOC2")), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestPartnerBooks)
#include "tst_partnerbooks.moc"
