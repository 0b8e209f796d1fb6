/*
 * Tests DocumentSettlement, which books a payment or refund against a saved document left on
 * account. settle() takes the proposed record number and calls Settle, which writes the numbered
 * record and updates the document's row and its twin row, the partner ledger and the baseset
 * counter. Check reports a refusal without writing anything. Supplier documents are saved through
 * ShopBuilder, while customerDocuments inserts the sale and sales-return rows directly. snapshot()
 * and VERIFY_BOOKS confirm that nothing outside the settlement moved.
 */
#include "DocumentNumbers.h"
#include "DocumentSettlement.h"
#include "PurchaseReturnSave.h"
#include "Sql.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "TestSupport.h"
#include "share.h"
#include <QtTest>

// Settling saved documents left on account: records, ledgers, the document's
// row and its twins, counters, in one transaction. The clock says 2026-01-20;
// the documents are of 2026-01-15.
namespace {
const QDate kDay(2026, 1, 15);
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};
const QString kSupplier = QStringLiteral("华为代理");
const QString kCustomer = QStringLiteral("张三通讯");

void shop()
{
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'个','东莞')", {kCase.spmc, kCase.xhgg, kCase.ys});
    TestWorld::exec("insert into ghsxx (ghsmc, lxr, dh, yhzh) values (?, '王经理', '0755-1', '6222')", {kSupplier});
    TestWorld::exec("insert into khxx (khmc, lxr, dh) values (?, '张先生', '138')", {kCustomer});
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001', '李四')");
    // settle() passes this name as the operator on each request.
    CurrentOperator = QStringLiteral("系统管理员");
}

// Builds a line of cases at a default price of 10, with a total of price times quantity and no
// serials.
DocumentLine cases(qint64 qty, const char* price = "10")
{
    return {0, kCase, "个", "东莞", MoneyValue(price), qty, MoneyValue(price) * qty, QString()};
}

// A stock-in of 100 cases at 10, left on account.
QString stockInOnAccount()
{
    // 100 × 10 gives 1000 owed, with nothing paid.
    return ShopBuilder::StockIn({cases(100)}, {.date = kDay, .partner = kSupplier, .mode = PayOnAccount}).number;
}

// A purchase return of 30 cases at 10 with 50 refunded at once: 250 outstanding.
QString returnOnAccount()
{
    return ShopBuilder::PurchaseReturn({cases(30)}, {.date = kDay, .partner = kSupplier, .mode = PayOnAccount,
                                                     .partial = "50"})
        .number;
}

// A stock-in of 10 cases paid at once on the day: its payment record is the day's FK number.
QString stockInPaid(const QDate& day)
{
    // Numbers the stock-in and its payment with the day's next RK and FK numbers, adds the line as
    // unsaved under that number, then saves. Being paid in full, its 100 goes straight into a
    // payment record.
    StockInDocument d{NextDocumentNumber("RK", "rkd", "rkid", day), NextDocumentNumber("FK", "ghsyfkinfo", "fkid", day),
                      day, kSupplier, "总店", "李四", PayInFull, Money()};
    d.operatorName = CurrentOperator;
    StockInSave::AddUnsavedLine(d.number, cases(10));
    return StockInSave::Save(d).paymentNumber;
}

// A sale of 800 and a sales return of 500 on account, as their saves leave the books.
void customerDocuments()
{
    // Inserts the rows a save leaves. The sale gets its document, line, journal and history rows
    // with 800 outstanding. The return gets its payable row in khyfk, and the customer ledger
    // khysyf holds both totals.
    TestWorld::exec("insert into xsd (xsid, kh, chck, xsrq, fkfs, jsr, czy, ysje, ys, wsje) "
                    "values ('XS202601150001', ?, '总店', '2026-01-15', '挂帐', '李四', '系统管理员', 800, 0, 800)",
                    {kCustomer});
    // its saved line and journal row
    TestWorld::exec("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dj, sl, zje, xsrq, jsr, czy, chck, kh) "
                    "values ('XS202601150001', 'XS202601150001PC', '手机壳', '通用', '透明', 80, 10, 800, '2026-01-15', "
                    "'李四', '系统管理员', '总店', ?)",
                    {kCustomer});
    TestWorld::exec("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dj, sl, zje, jsr, czy, ck, kh) "
                    "values ('xs', '销售出库', 'XS202601150001', '2026-01-15', '手机壳', '通用', '透明', 80, 10, 800, "
                    "'李四', '系统管理员', '总店', ?)",
                    {kCustomer});
    TestWorld::exec("insert into xsjl (xsid, xsrq, spmc, xhgg, ys, dj, sl, zje, jsr, czy, chck, kh) "
                    "values ('XS202601150001', '2026-01-15', '手机壳', '通用', '透明', 80, 10, 800, '李四', '系统管理员', "
                    "'总店', ?)",
                    {kCustomer});
    TestWorld::exec("insert into xsthd (tsid, tsrq, kh, shck, fkfs, yfje, yf, wfje, jsr, czy) "
                    "values ('TS202601150001', '2026-01-15', ?, '总店', '挂帐', 500, 0, 500, '李四', '系统管理员')",
                    {kCustomer});
    // its saved line and journal row
    TestWorld::exec("insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dj, sl, zje, tsrq, thjsr, czy, shck, kh) "
                    "values ('TS202601150001', 'TS202601150001PC', '耳机', '蓝牙', '白色', 500, 1, 500, '2026-01-15', "
                    "'李四', '系统管理员', '总店', ?)",
                    {kCustomer});
    TestWorld::exec("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dj, sl, zje, jsr, czy, ck, kh) "
                    "values ('ts', '销售退货', 'TS202601150001', '2026-01-15', '耳机', '蓝牙', '白色', 500, -1, -500, "
                    "'李四', '系统管理员', '总店', ?)",
                    {kCustomer});
    TestWorld::exec("insert into khyfk (djlx, djid, kdrq, kh, fkfs, yfje, yf, wfje, jsr, czy) "
                    "values ('退货单', 'TS202601150001', '2026-01-15', ?, '挂帐', 500, 0, 500, '李四', '系统管理员')",
                    {kCustomer});
    TestWorld::exec("insert into khysyf (kh, ysje, ys, wsje, yfje, yf, wfje) values (?, 800, 0, 800, 500, 0, 500)",
                    {kCustomer});
    // Raises the XS and TS counters to the numbers used, as a save would.
    TestWorld::exec("update baseset set XS_Max = 202601150001, TS_Max = 202601150001");
}

SettlementResult settle(const SettlementKind& kind, const QString& number, const char* amount, const QString& note = {})
{
    // Uses the number the dialog would propose, with 李四 as handler and CurrentOperator as
    // operator.
    const DocumentSettlement s(kind);
    return s.Settle({number, s.ProposeNumber(), MoneyValue(amount), QStringLiteral("李四"), note, CurrentOperator});
}

// Returns the first value of a query as a string, for compact comparisons.
QString row(const QString& sql, const QVariantList& params = {}) { return TestWorld::scalar(sql, params).toString(); }

// Everything a refused or failed settlement must leave as it was.
QString snapshot()
{
    QStringList s;
    // Collects the counts of the four record tables, then the settled columns of rkd, thd and
    // ghsytk, the supplier ledger and the three counters.
    for (const char* t : {"ghsyfkinfo", "ghsytkinfo", "khyskinfo", "khyfkinfo"})
        s << QString::number(TestWorld::count(t));
    for (const char* sql : {"select group_concat(yf || fkfs || wfje) from rkd",
                            "select group_concat(yt || tkfs || wtje) from thd",
                            "select group_concat(yt || tkfs || wtje) from ghsytk",
                            "select group_concat(yfje || yf || wfje || ytje || yt || wtje) from ghsyfyt",
                            "select FK_Max || '/' || TK_Max || '/' || SK_Max from baseset"})
        s << row(sql);
    return s.join(u';');
}
}

class TestDocumentSettlement : public QObject {
    Q_OBJECT
private slots:
    // A stock-in on account paid in two instalments: numbered records of today,
    // the ledger, the document's row, "现付" once nothing is left.
    void stockInPaidInTwoInstalments()
    {
        TestWorld w;
        shop();
        const QString rk = stockInOnAccount();
        const SettlementKind& k = SettlementKind::SupplierPayment();

        // Pays 300 of the 1000. The record is numbered by the clock's day rather than the
        // document's, and the row stays on account with 700 left.
        SettlementResult first = settle(k, rk, "300", "首付");
        QCOMPARE(first.recordNumber, QStringLiteral("FK202601200001"));
        QCOMPARE(first.money.mode, PayOnAccount);
        QCOMPARE(row("select yf || '/' || wfje || '/' || fkfs from rkd"), QStringLiteral("300.0/700.0/挂帐"));
        QCOMPARE(row("select fkrq || ghs || fkje || jsr || czy || bz || rkid from ghsyfkinfo"),
                 QStringLiteral("2026-01-20华为代理300.0李四系统管理员首付") + rk);

        // A number taken after the dialog proposed it is passed over; the record
        // names the operator the dialog hands over.
        const DocumentSettlement s(k);
        const QString proposed = s.ProposeNumber();
        QCOMPARE(proposed, QStringLiteral("FK202601200002"));
        // Takes the proposed number behind the dialog's back; Settle then moves on to the next
        // free one.
        TestWorld::exec("insert into ghsyfkinfo (fkid, ghs, fkje, rkid) values ('FK202601200002', ?, 0, ?)",
                        {kSupplier, rk});
        const SettlementResult second =
            s.Settle({rk, proposed, MoneyValue("700"), QStringLiteral("李四"), {}, QStringLiteral("王五")});
        QCOMPARE(second.recordNumber, QStringLiteral("FK202601200003"));
        QCOMPARE(row("select czy from ghsyfkinfo where fkid='FK202601200003'"), QStringLiteral("王五"));
        // 300 + 700 clears the 1000, so the mode becomes PayInFull and the row turns to 现付.
        QCOMPARE(second.money.mode, PayInFull);
        QCOMPARE(row("select yf || '/' || wfje || '/' || fkfs from rkd"), QStringLiteral("1000.0/0.0/现付"));
        QCOMPARE(row("select yfje || '/' || yf || '/' || wfje from ghsyfyt"), QStringLiteral("1000.0/1000.0/0.0"));
        // The counter follows the last number taken.
        QCOMPARE(row("select FK_Max from baseset"), QStringLiteral("202601200003"));
        VERIFY_BOOKS();
    }

    // A refund on a purchase return keeps the return and its refund-due row in
    // step, whichever of the two the opener shows.
    void returnRefundedTwice_data()
    {
        QTest::addColumn<bool>("fromManager");
        QTest::newRow("from the purchase-return manager") << true;
        QTest::newRow("from the refunds-due list") << false;
    }
    void returnRefundedTwice()
    {
        QFETCH(bool, fromManager);
        TestWorld w;
        shop();
        stockInOnAccount();
        const QString th = returnOnAccount();
        // The two kinds open the same return from either side, and both must leave thd and ghsytk
        // equal.
        const SettlementKind& k =
            fromManager ? SettlementKind::SupplierRefundOnReturn() : SettlementKind::SupplierRefundOnRefundDue();

        // 50 refunded at the save plus 100 now leaves 300 - 150 = 150.
        QCOMPARE(settle(k, th, "100").recordNumber, QStringLiteral("TK202601200001"));
        QCOMPARE(row("select yt || '/' || wtje || '/' || tkfs from thd"), QStringLiteral("150.0/150.0/挂帐"));
        QCOMPARE(row("select yt || '/' || wtje || '/' || tkfs from ghsytk"), QStringLiteral("150.0/150.0/挂帐"));
        VERIFY_BOOKS();

        // Another 150 clears the return and switches both rows to 现付.
        QCOMPARE(settle(k, th, "150").recordNumber, QStringLiteral("TK202601200002"));
        QCOMPARE(row("select yt || '/' || wtje || '/' || tkfs from thd"), QStringLiteral("300.0/0.0/现付"));
        QCOMPARE(row("select yt || '/' || wtje || '/' || tkfs from ghsytk"), QStringLiteral("300.0/0.0/现付"));
        QCOMPARE(row("select ytje || '/' || yt || '/' || wtje from ghsyfyt"), QStringLiteral("300.0/300.0/0.0"));
        QCOMPARE(TestWorld::count("ghsytkinfo", "djid = ?", {th}), qint64(3));   // with the one of the save
        VERIFY_BOOKS();
    }

    // The customer side: a receipt on a sale, a payment on a sales return from its
    // manager (keeping the payable in step) or from the payables list (keeping the return).
    void customerDocumentsSettled_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("rows");     // the settled row, then its twin
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("afterLast");
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("ledgerAfter");
        const QString sale = "select ys || '/' || wsje || fkfs from xsd";
        const QString salesReturn = "select (select yf || '/' || wfje || fkfs from xsthd) || ' ' || "
                                    "(select yf || '/' || wfje || fkfs from khyfk)";
        // The sale is settled as 200 and then 600, clearing its 800. Receipts are numbered SK and
        // move the receivable columns of khysyf.
        QTest::newRow("receipt on a sale") << 0 << "XS202601150001" << "SK202601200001" << sale << "600"
                                           << "200.0/600.0挂帐" << "800.0/0.0现付"
                                           << "select ysje || '/' || ys || '/' || wsje from khysyf" << "800.0/800.0/0.0";
        // Both payment kinds settle the return's 500 as 200 and then 300, and must keep xsthd and
        // khyfk equal. Payments are numbered FK and move the payable columns of khysyf.
        for (int which : {1, 2})
            QTest::newRow(which == 1 ? "payment on a sales return" : "payment on a payable")
                << which << "TS202601150001" << "FK202601200001" << salesReturn << "300"
                << "200.0/300.0挂帐 200.0/300.0挂帐" << "500.0/0.0现付 500.0/0.0现付"
                << "select yfje || '/' || yf || '/' || wfje from khysyf" << "500.0/500.0/0.0";
    }
    void customerDocumentsSettled()
    {
        QFETCH(int, which);
        QFETCH(QString, number);
        QFETCH(QString, record);
        QFETCH(QString, rows);
        QFETCH(QString, rest);
        QFETCH(QString, afterFirst);
        QFETCH(QString, afterLast);
        QFETCH(QString, ledger);
        QFETCH(QString, ledgerAfter);
        TestWorld w;
        shop();
        customerDocuments();
        // The data row's which picks the kind from this array.
        const SettlementKind* kinds[] = {&SettlementKind::CustomerReceipt(), &SettlementKind::CustomerPaymentOnReturn(),
                                         &SettlementKind::CustomerPaymentOnPayable()};
        QCOMPARE(settle(*kinds[which], number, "200").recordNumber, record);
        QCOMPARE(row(rows), afterFirst);
        VERIFY_BOOKS();
        // rest clears what the first 200 left outstanding.
        settle(*kinds[which], number, qPrintable(rest));
        QCOMPARE(row(rows), afterLast);
        QCOMPARE(row(ledger), ledgerAfter);
        VERIFY_BOOKS();
    }

    // FK numbers the payments to suppliers and to customers as one series, from
    // a document's manager and from the payables lists alike: today's first
    // payment leaves the counter where a later-dated one put it, and the next
    // payment of the other side follows the counter instead of taking that number.
    void paymentsShareOneSeries_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("to a customer on a sales return (its manager)") << 0;
        QTest::newRow("to a customer on a payable (客户应付款)") << 1;
        QTest::newRow("to a supplier on a stock-in") << 2;
    }
    void paymentsShareOneSeries()
    {
        QFETCH(int, which);
        TestWorld w;
        shop();
        customerDocuments();
        const QString stockIn = stockInOnAccount();
        const SettlementKind* kinds[] = {&SettlementKind::CustomerPaymentOnReturn(),
                                         &SettlementKind::CustomerPaymentOnPayable(),
                                         &SettlementKind::SupplierPayment()};
        // A stock-in paid in full on the 25th takes FK202601250001 and raises FK_Max to it.
        QCOMPARE(stockInPaid(QDate(2026, 1, 25)), QStringLiteral("FK202601250001"));
        // Today's first payment, of whichever kind, gets the 20th's first number yet leaves the
        // counter at the later 25th.
        QCOMPARE(settle(*kinds[which], which == 2 ? stockIn : QStringLiteral("TS202601150001"), "100").recordNumber,
                 QStringLiteral("FK202601200001"));
        QCOMPARE(row("select FK_Max from baseset"), QStringLiteral("202601250001"));
        // The other side's next payment gets FK202601250002, one past the counter, rather than
        // another number of the 20th. That is a customer payment when the first was a supplier's,
        // or otherwise a paid stock-in dated today.
        const QString other = which == 2
                                  ? settle(SettlementKind::CustomerPaymentOnReturn(), "TS202601150001", "100").recordNumber
                                  : stockInPaid(QDate(2026, 1, 20));
        QCOMPARE(other, QStringLiteral("FK202601250002"));
        QCOMPARE(row("select FK_Max from baseset"), QStringLiteral("202601250002"));
        VERIFY_BOOKS();
    }

    // Refusals come before anything is written.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("settledFirst");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // Each row gives an amount and a handler that Check refuses, along with the expected
        // message and the field to focus.
        QTest::newRow("nothing") << "0" << "李四" << false << "本次付款金额必须大于0！" << "amount";
        QTest::newRow("below nothing") << "-5" << "李四" << false << "本次付款金额必须大于0！" << "amount";
        // 1000.01 is one cent above the 1000 outstanding.
        QTest::newRow("more than outstanding") << "1000.01" << "李四" << false << "本次付款金额不能超过未付金额！"
                                               << "amount";
        // A handler made only of a full-width space and an ordinary space counts as empty.
        QTest::newRow("no staff member") << "10" << "　 " << false << "请填写经手人！" << "handler";
        // Once the whole 1000 is paid nothing is outstanding, so even 1 is too much.
        QTest::newRow("already settled") << "1" << "李四" << true << "本次付款金额不能超过未付金额！" << "amount";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, amount);
        QFETCH(QString, handler);
        QFETCH(bool, settledFirst);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        TestWorld w;
        shop();
        const QString rk = stockInOnAccount();
        const SettlementKind& k = SettlementKind::SupplierPayment();
        if (settledFirst)
            settle(k, rk, "1000");
        const QString before = snapshot();
        const DocumentSettlement s(k);
        const Settlement request{rk, s.ProposeNumber(), MoneyValue(amount), handler, {}, CurrentOperator};
        // Check reports the refusal with its text and focus. Settle must then throw with the same
        // text and write nothing.
        const auto problem = s.Check(request);
        QVERIFY(problem);
        QCOMPARE(problem->text, text);
        QCOMPARE(problem->focus, focus);
        try {
            s.Settle(request);
            QFAIL("the settlement went through");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), text);
        }
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }

    // A supplier without a ledger row gets one that agrees with the document.
    void missingLedgerRowAppended()
    {
        TestWorld w;
        shop();
        const QString rk = stockInOnAccount();
        settle(SettlementKind::SupplierPayment(), rk, "100");
        // The ledger row is deleted after the first payment.
        TestWorld::exec("delete from ghsyfyt");
        settle(SettlementKind::SupplierPayment(), rk, "250");
        // The new row takes the contact, phone and account from ghsxx, and its totals from the
        // document rather than from this payment alone: 1000 owed, 100 + 250 = 350 paid, 650 left.
        QCOMPARE(row("select lxr || dh || yhzh || '/' || yfje || '/' || yf || '/' || wfje || '/' || ytje from ghsyfyt"),
                 QStringLiteral("王经理0755-16222/1000.0/350.0/650.0/0.0"));
        VERIFY_BOOKS();
    }

    // A statement that fails halfway takes the record, the ledger, the rows and the counter back with it.
    void failureRollsEverythingBack()
    {
        TestWorld w;
        shop();
        stockInOnAccount();
        const QString th = returnOnAccount();
        const QString before = snapshot();
        // Renaming the table makes a statement that uses it fail partway through the refund. The
        // name is restored before the compare.
        TestWorld::exec("alter table ghsjbfldtemp rename to ghsjbfldtemp_away");
        QVERIFY_THROWS_EXCEPTION(DbError, settle(SettlementKind::SupplierRefundOnReturn(), th, "250"));
        TestWorld::exec("alter table ghsjbfldtemp_away rename to ghsjbfldtemp");
        // The record, the rows, the ledger and the counter are all as they were.
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }
};

// Runs the slots without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDocumentSettlement)
#include "tst_documentsettlement.moc"
