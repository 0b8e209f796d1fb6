// The four price-protection and rebate documents on the save frame: the money
// rule on both sides, the cost price of a supplier's price protection and its
// deletion, the completion and print checks, the numbers, and the candidates.
#include "PurchaseReturnSave.h"
#include "RebateDocumentSave.h"
#include "RebateLines.h"
#include "RebateShop.h"
#include "yldata.h"
#include "share.h"
#include <QtTest>

using namespace RebateShop;
using K = RebateDocumentKind;
// Registers the document kind with the meta-type system so that addColumn<K> and QFETCH(K, ...)
// can carry it through the data tables.
Q_DECLARE_METATYPE(RebateDocumentKind)

namespace {
bool supplierSide(K k) { return RebateDocumentSave::IsSupplierSide(k); }
// Reads the counter that the prefix keeps in baseset, as the digits of the last number issued, for
// example 202601200002 after TK202601200002.
qint64 counter(const QString& prefix) { return TestWorld::scalar("select " + prefix + "_Max from baseset").toLongLong(); }
}

class TestRebateSave : public QObject {
    Q_OBJECT
private slots:
    // 现付, 挂帐 with a part settled, 挂帐 with nothing settled, each with and
    // without the partner's ledger row, on both sides; a partial amount is
    // settled against the final total.
    void moneyRule_data()
    {
        // Rows name the document kind, the mode and partial amount asked for, whether the partner
        // already has a ledger row, then the mode and settled amount expected after the save, and
        // whether a settlement record is written.
        QTest::addColumn<K>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("partial");
        QTest::addColumn<bool>("ledgerBefore");
        QTest::addColumn<QString>("savedMode");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<bool>("record");
        // Paying in full settles the whole 399.5 total (2 × 150 + 10 × 9.95) and writes a record,
        // whatever the partial amount.
        QTest::newRow("supplier protection in full, first document") << K::SupplierProtection << "现付" << "0" << false << "现付" << "399.5" << true;
        QTest::newRow("customer protection in full, ledger row there") << K::CustomerProtection << "现付" << "0" << true << "现付" << "399.5" << true;
        QTest::newRow("supplier rebate part refunded, ledger row there") << K::SupplierRebate << "挂帐" << "100" << true << "挂帐" << "100" << true;
        QTest::newRow("customer rebate part paid, first document") << K::CustomerRebate << "挂帐" << "100" << false << "挂帐" << "100" << true;
        // With nothing settled, no settlement record is written, yet the mode stays on account.
        QTest::newRow("supplier rebate on account, first document") << K::SupplierRebate << "挂帐" << "0" << false << "挂帐" << "0" << false;
        QTest::newRow("customer protection on account, ledger row there") << K::CustomerProtection << "挂帐" << "0" << true << "挂帐" << "0" << false;
        // The partial dialog set 现付 when 300 was the whole total; lines came since.
        QTest::newRow("part equal to an earlier total") << K::CustomerRebate << "现付" << "300" << false << "挂帐" << "300" << true;
        // A partial amount reaching the final 399.5 total turns the document into paid in full,
        // the reverse of the case above.
        QTest::newRow("part equal to the final total") << K::SupplierProtection << "挂帐" << "399.5" << true << "现付" << "399.5" << true;
    }
    void moneyRule()
    {
        QFETCH(K, kind);
        QFETCH(QString, mode);
        QFETCH(QString, partial);
        QFETCH(bool, ledgerBefore);
        QFETCH(QString, savedMode);
        QFETCH(QString, settled);
        QFETCH(bool, record);
        TestWorld w;
        // Logging in under a named operator lets the czy columns below be checked against that
        // name.
        w.login(QStringLiteral("张三"));
        open();
        const bool supplier = supplierSide(kind);
        const QString partner = supplier ? QStringLiteral("三级代理") : QStringLiteral("张先生");
        // An earlier on-account document creates the partner's ledger row, so the deltas below
        // start from a non-empty ledger.
        if (ledgerBefore)
            saved(kind, partner, PayOnAccount, "0");
        const Triple before = ledger(kind, partner);
        const DocumentKind& k = RebateDocumentSave::Frame(kind).kind();
        // FK also numbers the stock-ins' payments: it stands at their last one.
        const qint64 recordCounter = counter(k.records->prefix());

        // The partner is padded with an ASCII space and a full-width space; every table below must
        // hold it trimmed.
        const RebateDocument d = document(kind, QStringLiteral(" ") + partner + QStringLiteral("　"), mode, partial);
        addLine(d, kPhone, 2, "150", "1800");
        addLine(d, kCase, 10, "9.95", "5");
        const DocumentSaveResult r = RebateDocumentSave::Save(d);
        // The expected triple: due is the total, settled the amount the rows say, outstanding the
        // rest, for example 399.5 − 100 = 299.5.
        const Money total = MoneyValue("399.5"), paid = MoneyValue(settled), open = total - paid;
        QCOMPARE(r.number, d.number);

        // header and lines
        const QString partnerColumn = supplier ? "ghsmc" : "khmc", modeColumn = supplier ? "tkfs" : "fkfs";
        // Exactly one header row must carry the trimmed partner, the resolved mode and the trimmed
        // handler.
        QCOMPARE(TestWorld::count(k.header, QStringLiteral("%1=? and %2=? and %3=? and jsr='李四' and bz='厂家调价' and czy='张三'")
                                                .arg(k.key, partnerColumn, modeColumn),
                                  {d.number, partner, savedMode}),
                 qint64(1));
        // One line row per addLine call, dated with the document's day.
        QCOMPARE(TestWorld::count(k.lines, QStringLiteral("djid=? and kdrq='2026-01-20' and %1=? and jsr='李四' and czy='张三'")
                                               .arg(partnerColumn),
                                  {d.number, partner}),
                 qint64(2));

        // combined list and due row: one mode, one triple
        const QString protection = RebateDocumentSave::IsProtection(kind) ? "价保" : "返利";
        const QString list = supplier ? "ghsjbfldtemp" : "khjbfldtemp", due = supplier ? "ghsytk" : "khyfk";
        const QString t = supplier ? "ytje, yt, wtje" : "yfje, yf, wfje";
        QCOMPARE(Sql::row(QStringLiteral("select djlx, %1, %2, %3, kdrq, jsr, bz, czy from %4 where djid=?")
                              .arg(modeColumn, t, partnerColumn, list),
                          {d.number}),
                 (QVariantList{protection, savedMode, total.toDouble(), paid.toDouble(), open.toDouble(), partner,
                               "2026-01-20", "李四", "厂家调价", "张三"}));
        // The due row's type is the list's type with 单 appended.
        QCOMPARE(Sql::row(QStringLiteral("select djlx, %1, %2, %3 from %4 where djid=?")
                              .arg(modeColumn, t, supplier ? "ghs" : "kh", due),
                          {d.number}),
                 (QVariantList{protection + "单", savedMode, total.toDouble(), paid.toDouble(), open.toDouble(), partner}));

        // the record of what changed hands with the document
        const QString records = supplier ? "ghsytkinfo" : "khyfkinfo";
        // A record exists only when something was settled at save time.
        QCOMPARE(TestWorld::count(records, "djid=?", {d.number}), qint64(record ? 1 : 0));
        if (record)
            QCOMPARE(Sql::row(QStringLiteral("select %1 from %2 where djid=?")
                                  .arg(supplier ? "tkid, tkrq, ghs, tkje" : "fkid, fkrq, kh, fkje", records),
                              {d.number}),
                     (QVariantList{d.settlementNumber, "2026-01-20", partner, paid.toDouble()}));

        // the ledger moves by the document; a first document brings the partner's contact
        const Triple after = ledger(kind, partner);
        // Compared as deltas, so the same assertions hold whether or not an earlier document
        // already filled the ledger.
        QCOMPARE(after.due - before.due, total);
        QCOMPARE(after.settled - before.settled, paid);
        QCOMPARE(after.outstanding - before.outstanding, open);
        // On a first document the new ledger row takes contact, phone and bank account from the
        // partner's record, and the row's other money triple stays at 0.
        if (!ledgerBefore)
            QCOMPARE(Sql::row(supplier ? "select lxr, dh, yhzh, yfje, yf, wfje from ghsyfyt where ghs=?"
                                       : "select lxr, dh, yhzh, ysje, ys, wsje from khysyf where kh=?",
                              {partner}),
                     (supplier ? QVariantList{"孙经理", "0755-3", "6222-3", 0.0, 0.0, 0.0}
                               : QVariantList{"张先生", "138-1", "6228-1", 0.0, 0.0, 0.0}));

        // both counters follow the numbers, also when no record was written, and never fall
        QCOMPARE(counter(k.prefix), DocumentNumberDigits(k.prefix, d.number));
        // The record counter is allowed to stay where it stood when it was already past the
        // settlement number, but never falls below it.
        QCOMPARE(counter(k.records->prefix()),
                 std::max(recordCounter, DocumentNumberDigits(k.records->prefix(), d.settlementNumber)));
        VERIFY_BOOKS();
    }

    // The cost price falls by each line's amount per unit, once a line, whatever
    // the quantity; rebates and a customer's price protection leave it. Deleting
    // the document restores cost and ledger and leaves nothing of it.
    void supplierProtectionCostAndDeletion()
    {
        // No login here; the save and delete calls run without a logged-in operator.
        TestWorld w;
        open();
        QCOMPARE(costUnits(kPhone), MoneyValue("1775").units());   // (3 × 1800 + 1700) / 4
        const Triple before = ledger(K::SupplierProtection, "华为代理");

        // Two phone lines and one case line: the phone cost should fall by 150 and by 20, once
        // each, not by quantity.
        const RebateDocument d = document(K::SupplierProtection, "华为代理", PayOnAccount, "100");
        addLine(d, kPhone, 2, "150", "1800");
        addLine(d, kPhone, 1, "20", "1700");
        addLine(d, kCase, 20, "0.5", "5");
        RebateDocumentSave::Save(d);
        // 1775 − 150 − 20 = 1605.
        QCOMPARE(costUnits(kPhone), MoneyValue("1605").units());
        // 25 − 0.5 = 24.5 for the case, whose cost was set by hand in open.
        QCOMPARE(costUnits(kCase), MoneyValue("24.5").units());
        // The line bought at 1700 records its new price as 1700 − 20 = 1680.
        QCOMPARE(TestWorld::scalar("select xjj from ghsjbinfo where djid=? and yjj=1700", {d.number}).toDouble(), 1680.0);

        // Neither a supplier rebate nor a customer price protection moves cost prices, so the
        // phone stays at 1605.
        saved(K::SupplierRebate, "华为代理", PayInFull, "0");
        saved(K::CustomerProtection, "张先生", PayInFull, "0");
        QCOMPARE(costUnits(kPhone), MoneyValue("1605").units());

        RebateDocumentSave::Delete(d.number);
        QCOMPARE(costUnits(kPhone), MoneyValue("1775").units());
        QCOMPARE(costUnits(kCase), MoneyValue("25").units());
        // The supplier rebate saved after the deleted document was paid in full, so after the
        // deletion the ledger keeps its 399.5 due and settled and the outstanding amount is back
        // where it began.
        const Triple after = ledger(K::SupplierProtection, "华为代理");
        const Triple rebate = {MoneyValue("399.5"), MoneyValue("399.5"), Money()};
        QCOMPARE(after.due, before.due + rebate.due);
        QCOMPARE(after.settled, before.settled + rebate.settled);
        QCOMPARE(after.outstanding, before.outstanding);
        // The deletion leaves no line, list, due or record row under the number.
        for (const char* table : {"ghsjbinfo", "ghsjbfldtemp", "ghsytk", "ghsytkinfo"})
            QCOMPARE(TestWorld::count(table, "djid=?", {d.number}), qint64(0));
        // Only the supplier price protection was in ghsjbd, so its deletion empties the header
        // table.
        QCOMPARE(TestWorld::count("ghsjbd"), qint64(0));
        // Deleting the same number a second time fails with a database error.
        QVERIFY_THROWS_EXCEPTION(DbError, RebateDocumentSave::Delete(d.number));
        VERIFY_BOOKS();
    }

    // A price protection never takes a cost price below 0, by one line or by the
    // document's lines of the same goods together; down to 0 it may. The save
    // refuses what the completion refuses, and leaves cost and books as they were.
    void costNeverBelowZero_data()
    {
        QTest::addColumn<QStringList>("amounts");   // per unit, one phone line each; the phones cost 1775
        QTest::addColumn<QString>("refusal");
        const QString phone = QStringLiteral("商品“华为Mate60 ALN-AL00 雅川青”的成本价为1775.00元，");
        // 1000 + 775 is exactly the phone cost of 1775, so it is accepted and the cost lands on 0.
        QTest::newRow("down to 0") << QStringList{"1000", "775"} << "";
        QTest::newRow("one line above the cost") << QStringList{"1775.01"}
                                                 << phone + "价保单价1775.01元，价保后成本价将小于0！";
        // Each line fits on its own, but 1000 + 800 = 1800 exceeds 1775, so the sum per goods item
        // is what is checked.
        QTest::newRow("two lines above it together") << QStringList{"1000", "800"}
                                                     << phone + "本单价保单价合计1800.00元，价保后成本价将小于0！";
        QTest::newRow("the largest amount") << QStringList{"99999999999"}
                                            << phone + "价保单价99999999999.00元，价保后成本价将小于0！";
    }
    void costNeverBelowZero()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, refusal);
        TestWorld w;
        open();
        const RebateDocument d = document(K::SupplierProtection, "华为代理");
        for (const QString& a : amounts)
            addLine(d, kPhone, 1, a, "1800");
        // Check returns an empty result when the document would be accepted, or the message it
        // refuses with.
        const auto p = RebateDocumentSave::Check(d);
        if (refusal.isEmpty()) {
            QVERIFY(!p);
            RebateDocumentSave::Save(d);
            // The accepted case brings the phone cost to exactly 0.
            QCOMPARE(costUnits(kPhone), qint64(0));
        } else {
            QVERIFY(p);
            QCOMPARE(p->text, refusal);
            // Save must throw the same text that Check returned and must write neither the cost
            // price nor a header.
            QString saved;
            try {
                RebateDocumentSave::Save(d);
            } catch (const DbError& e) {
                saved = e.message();
            }
            QCOMPARE(saved, refusal);
            QCOMPARE(costUnits(kPhone), MoneyValue("1775").units());
            QCOMPARE(TestWorld::count("ghsjbd"), qint64(0));
        }
        VERIFY_BOOKS();
    }

    void checks_data()
    {
        QTest::addColumn<K>("kind");
        QTest::addColumn<bool>("printing");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("partial");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("reopen");
        // A partner made only of a space counts as no partner.
        QTest::newRow("no supplier") << K::SupplierRebate << false << " " << "李四" << "现付" << true << "0"
                                     << "请选择供货商！" << "Cmbghs" << false;
        QTest::newRow("no customer to print") << K::CustomerRebate << true << "" << "李四" << "现付" << true << "0"
                                              << "请选择要返利的客户名称！" << "Cmbkhmc" << false;
        QTest::newRow("no supplier to print") << K::SupplierProtection << true << "" << "李四" << "现付" << true << "0"
                                              << "请选择价保供货商！" << "Cmbghs" << false;
        QTest::newRow("no handler") << K::CustomerProtection << false << "张先生" << "" << "现付" << true << "0"
                                    << "请选择经手人！" << "Cmbjsr" << false;
        QTest::newRow("no payment mode") << K::CustomerProtection << false << "张先生" << "李四" << "" << true << "0"
                                         << "请选择支付方式！" << "Cmbfkfs" << false;
        // The save and print checks word the missing-lines case differently, as the next row
        // shows.
        QTest::newRow("no lines") << K::SupplierProtection << false << "华为代理" << "李四" << "现付" << false << "0"
                                  << "还没有选择要价保的明细商品！" << "BtnAddSP" << false;
        QTest::newRow("nothing to print") << K::CustomerRebate << true << "张先生" << "李四" << "现付" << false << "0"
                                          << "没有要打印的返利明细数据！" << "BtnAddSP" << false;
        // Too large a partial amount sends the user back to the partial dialog, names no widget,
        // and shows under the error title.
        QTest::newRow("part above the total") << K::SupplierRebate << false << "华为代理" << "李四" << "挂帐" << true
                                              << "399.51" << "部分退款金额不能大于总应退金额！" << "" << true;
        QTest::newRow("part above the total to print") << K::CustomerProtection << true << "张先生" << "李四" << "挂帐" << true
                                                       << "500" << "部分付款金额不能大于总应付金额！" << "" << true;
    }
    void checks()
    {
        QFETCH(K, kind);
        QFETCH(bool, printing);
        QFETCH(QString, partner);
        QFETCH(QString, handler);
        QFETCH(QString, mode);
        QFETCH(bool, lines);
        QFETCH(QString, partial);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(bool, reopen);
        TestWorld w;
        open();
        RebateDocument d = document(kind, partner, mode, partial);
        d.handler = handler;
        if (lines) {
            // Both lines give the 399.5 total that the partial-amount rows are measured against.
            addLine(d, kPhone, 2, "150");
            addLine(d, kCase, 10, "9.95");
        }
        const auto p = printing ? RebateDocumentSave::PrintCheck(d) : RebateDocumentSave::Check(d);
        QVERIFY(p);
        QCOMPARE(p->text, text);
        QCOMPARE(p->focus, focus);
        QCOMPARE(p->reopenPartialPayment, reopen);
        // The title follows reopenPartialPayment: the error title only when the partial dialog is
        // to open again.
        QCOMPARE(p->title, reopen ? QStringLiteral("错误") : QStringLiteral("提示"));
        // Only the save path is expected to throw; print checks write nothing anyway.
        if (!printing)
            QVERIFY_THROWS_EXCEPTION(DbError, RebateDocumentSave::Save(d));
        // Whatever was refused, the kind's header table stays empty.
        QCOMPARE(TestWorld::count(RebateDocumentSave::Frame(kind).kind().header), qint64(0));
        VERIFY_BOOKS();
    }

    // A refund number taken meanwhile is raised until free, also when no refund
    // is recorded; the counters never go back to an earlier day.
    void numbersRaisedCountersKept()
    {
        TestWorld w;
        open();
        // The document takes its numbers before the purchase return is saved, so its proposed
        // refund number is the one that return takes.
        const RebateDocument late = document(K::SupplierProtection, "华为代理", PayOnAccount, "0");
        // meanwhile a purchase return was refunded with TK202601200001
        PurchaseReturnDocument r;
        r.operatorName = CurrentOperator;
        r.number = NextDocumentNumber("TH", "thd", "thid", kDay);
        r.refundNumber = NextDocumentNumber("TK", "ghsytkinfo", "tkid", kDay);
        r.date = kDay;
        r.supplier = "华为代理";
        r.warehouse = "总店";
        r.handler = "李四";
        // A return of two cases keeps the case stock it draws on in place for the rest of the
        // test.
        PurchaseReturnSave::AddUnsavedLine(r.number, stockLine(kCase, "5", 2));
        PurchaseReturnSave::Save(r);
        QCOMPARE(late.settlementNumber, QStringLiteral("TK202601200001"));

        addLine(late, kPhone, 1, "100");
        DocumentSaveResult s = RebateDocumentSave::Save(late);
        // The save raises the taken TK202601200001 to the next free 0002 and moves the counter
        // there.
        QCOMPARE(s.recordNumber, QStringLiteral("TK202601200002"));
        QCOMPARE(counter("TK"), 202601200002LL);
        // The numbers proposed for the next document continue after those just used.
        QCOMPARE(s.nextRecordNumber, QStringLiteral("TK202601200003"));
        QCOMPARE(s.nextNumber, QStringLiteral("GJB202601200002"));

        // a document still under the numbers of an earlier day
        RebateDocument old = document(K::SupplierProtection, "华为代理");
        // Numbers of an earlier day are kept as given; the earlier record number is free and
        // stored unchanged.
        old.number = QStringLiteral("GJB202601100001");
        old.settlementNumber = QStringLiteral("TK202601100001");
        addLine(old, kCase, 1, "1");
        s = RebateDocumentSave::Save(old);
        QCOMPARE(s.recordNumber, QStringLiteral("TK202601100001"));
        // Neither counter goes back to the earlier day's digits.
        QCOMPARE(counter("GJB"), 202601200001LL);
        QCOMPARE(counter("TK"), 202601200002LL);
        QCOMPARE(NextDocumentNumber("TK", "ghsytkinfo", "tkid", kDay), QStringLiteral("TK202601200003"));
        VERIFY_BOOKS();
    }

    // Price protection lists the partner's purchase lines of the window, rebates
    // one row per goods item with what was bought there; the typed text is literal.
    void candidates()
    {
        TestWorld w;
        open();
        // Two more phones ten days back fall inside the thirty-day window; the one forty days back
        // falls outside it.
        stockIn(kDay.addDays(-10), "华为代理", {stockLine(kPhone, "1850", 2, "A04\r\nA05")});
        stockIn(kDay.addDays(-40), "华为代理", {stockLine(kPhone, "1900", 1, "A06")});
        // The supplier-side candidates then see 14 cases left after the six sold here.
        sell("张先生", kDay, 3, "15");
        sell("张先生", kDay.addDays(-5), 2, "16");
        sell("李女士", kDay, 1, "15");
        const QDate from = kDay.addDays(-30);
        // Runs the bound query that Candidates returns, with its parameters.
        auto rows = [](const BoundSql& b) { return Sql::rows(b.sql, b.params); };

        // Only the supplier's own lines count: the two phone lines and the case line in the
        // window, not the other supplier's phone.
        QCOMPARE(rows(RebateLines::Candidates(K::SupplierProtection, "华为代理", from, kDay)).size(), 3);
        // Filtering by the two texts, matched without regard to case, leaves the two phone lines.
        QCOMPARE(rows(RebateLines::Candidates(K::SupplierProtection, "华为代理", from, kDay, "mate", "aln")).size(), 2);
        // Widening the window to sixty days brings in the line bought forty days back.
        QCOMPARE(rows(RebateLines::Candidates(K::SupplierProtection, "华为代理", from.addDays(-30), kDay)).size(), 4);
        // A percent sign is matched as a literal character, not as a wildcard, so nothing matches.
        QCOMPARE(rows(RebateLines::Candidates(K::SupplierProtection, "华为代理", from, kDay, "%")).size(), 0);
        const QList<QVariantList> rebate = rows(RebateLines::Candidates(K::SupplierRebate, "华为代理", from, kDay));
        QCOMPARE(rebate.size(), 2);
        // Phones bought in the window: 3 + 2 = 5 for 5400 + 3700 = 9100; the last column is the
        // stock on hand, 3 + 1 + 2 + 1 = 7.
        QCOMPARE(rebate[0], (QVariantList{kPhone.spmc, kPhone.xhgg, kPhone.ys, 5, 9100.0, 7}));
        // Cases: 20 bought for 100, with 20 − 6 sold leaving 14 in stock.
        QCOMPARE(rebate[1].mid(3), (QVariantList{20, 100.0, 20 - 6}));

        const QList<QVariantList> sold = rows(RebateLines::Candidates(K::CustomerProtection, "张先生", from, kDay));
        QCOMPARE(sold.size(), 2);
        // The first of the customer's two sales is the one on kDay, three cases at 15.
        QCOMPARE(sold[0].mid(7), (QVariantList{3, 15.0}));
        // The customer's five cases come to 3 × 15 + 2 × 16 = 77, with 14 in stock, in one row for
        // the goods item.
        QCOMPARE(rows(RebateLines::Candidates(K::CustomerRebate, "张先生", from, kDay)),
                 (QList<QVariantList>{{kCase.spmc, kCase.xhgg, kCase.ys, 5, 77.0, 14}}));
        // The partner name is matched after trimming; a supplier with no stock-ins has no
        // purchases.
        QVERIFY(RebateLines::HasPurchases(K::CustomerRebate, " 李女士 "));
        QVERIFY(!RebateLines::HasPurchases(K::SupplierRebate, "三级代理"));
        VERIFY_BOOKS();
    }
};

// The save tests open no windows, so the application runs without a GUI.
QTEST_GUILESS_MAIN(TestRebateSave)
#include "tst_rebatesave.moc"
