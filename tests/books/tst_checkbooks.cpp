// The books' invariants hold on books written by the saves, unsaved lines and
// back-dated documents included, and each kind of damage is reported with its
// numbers.
#include "DocumentNumbers.h"
#include "PurchaseReturnSave.h"
#include "RebateDocumentSave.h"
#include "RebateLines.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "TestSupport.h"
#include "share.h"
#include <QtTest>

namespace {
// The phone is stocked with serials and the cable without, so the checks cover both serial and
// non-serial goods.
const GoodsKey kPhone{QStringLiteral("荣耀Magic6"), QStringLiteral("BVL-AN00"), QStringLiteral("绒黑色")};
const GoodsKey kCable{QStringLiteral("数据线"), QStringLiteral("Type-C 1米"), QStringLiteral("白色")};

// Builds one stock-in line whose total is price times quantity, e.g. "3200" × 3 gives 9600;
// serials are CRLF-separated, one per unit for phones and empty for cables.
StockInLine line(const GoodsKey& g, const char* price, qint64 qty, const QString& serials = {})
{
    StockInLine l;
    l.goods = g;
    l.dw = QStringLiteral("台");
    l.cd = QStringLiteral("深圳");
    l.jhj = MoneyValue(QString::fromLatin1(price));
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    return l;
}

// Saves one stock-in through ShopBuilder and returns its document number; partial is the amount
// paid now, "0" unless given.
QString stockIn(const QDate& day, const QString& supplier, const QList<StockInLine>& lines, const QString& mode,
                const char* partial = "0")
{
    return ShopBuilder::StockIn(lines, {.date = day, .partner = supplier, .mode = mode, .partial = QString::fromLatin1(partial)})
        .number;
}

// Two suppliers; phones with serials and cables without; paid in full, in part and
// on account; a return refunded in part; a later stock-in dated back; an unsaved
// line on another computer; a customer payment that the supplier payments
// numbered after it follow on the shared FK counter.
void shop()
{
    // The goods start without a stock quantity here; the stock-ins below are what raise it.
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳'), (?,?,?,'条','东莞')",
                    {kPhone.spmc, kPhone.xhgg, kPhone.ys, kCable.spmc, kCable.xhgg, kCable.ys});
    TestWorld::exec("insert into ghsxx (ghsmc, lxr) values ('荣耀华南总代','赵经理'), ('数码配件批发','钱老板')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
    // A customer ledger fully settled at 80, whose payment FK202601200005 belongs to the sales
    // return inserted next.
    TestWorld::exec("insert into khysyf (kh, yfje, yf) values ('王先生', 80, 80)");
    TestWorld::exec("insert into khyfk (djlx, djid, kh, fkfs, yfje, yf) values ('退货单','TS202601200001','王先生','现付',80,80)");
    TestWorld::exec("insert into khyfkinfo (fkid, kh, fkje, djid) values ('FK202601200005','王先生',80,'TS202601200001')");
    // The sales return that payment belongs to, with its saved line and journal row.
    TestWorld::exec("insert into xsthd (tsid, tsrq, kh, shck, fkfs, yfje, yf) "
                    "values ('TS202601200001','2026-01-20','王先生','总店','现付',80,80)");
    TestWorld::exec("insert into xsthinfo (tsid, tsid_bak, tsrq, spmc, xhgg, ys, dj, sl, zje) "
                    "values ('TS202601200001','TS202601200001PC','2026-01-20','贴膜','通用','透明',80,1,80)");
    TestWorld::exec("insert into spzhd (bj, djh, spmc, xhgg, ys, sl, zje) "
                    "values ('ts','TS202601200001','贴膜','通用','透明',-1,-80)");
    // Counters are set to the inserted numbers, so the next TS and FK numbers follow them;
    // supplier payments then get FK202601200006 and FK202601200007.
    TestWorld::exec("update baseset set TS_Max = 202601200001, FK_Max = 202601200005");

    const QDate day(2026, 1, 20);
    // Supplier 荣耀华南总代 is due 9600 + 190 = 9790 here, paid in full.
    stockIn(day, "荣耀华南总代", {line(kPhone, "3200", 3, "SN01\r\nSN02\r\nSN03"), line(kCable, "9.5", 20)}, PayInFull);
    // Due 6200 with 1000 paid, leaving 5200 outstanding, which is the figure the damage cases rely
    // on.
    stockIn(day, "荣耀华南总代", {line(kPhone, "3100", 2, "SN04\r\nSN05")}, PayOnAccount, "1000");
    stockIn(day, "数码配件批发", {line(kCable, "8", 50)}, PayOnAccount);
    // Back-dated three days; cables stocked come to 20 + 50 + 10 = 80.
    stockIn(day.addDays(-3), "数码配件批发", {line(kCable, "8.2", 10)}, PayInFull);

    // The return takes one phone and four cables back: 3200 + 38 = 3238 due, 1000 refunded now,
    // 2238 left.
    PurchaseReturnDocument r;
    r.operatorName = CurrentOperator;
    r.number = NextDocumentNumber("TH", "thd", "thid", day);
    r.refundNumber = NextDocumentNumber("TK", "ghsytkinfo", "tkid", day);
    r.date = day;
    r.supplier = QStringLiteral("荣耀华南总代");
    r.warehouse = QStringLiteral("总店");
    r.handler = QStringLiteral("李四");
    r.mode = PayOnAccount;
    r.partial = MoneyValue("1000");
    // Returning SN02 leaves SN01, SN03, SN04 and SN05 in stock, and 80 − 4 = 76 cables.
    PurchaseReturnSave::AddUnsavedLine(r.number, line(kPhone, "3200", 1, "SN02"));
    PurchaseReturnSave::AddUnsavedLine(r.number, line(kCable, "9.5", 4));
    // Save turns the lines added under the return number into saved lines.
    PurchaseReturnSave::Save(r);

    // This line stays unsaved under another computer's name, so rkinfo keeps one row with an empty
    // date while rkd gains no fourth same-day document.
    StockInSave::AddUnsavedLine(NextDocumentNumber("RK", "rkd", "rkid", day), line(kPhone, "3000", 1, "SN09"),
                                QStringLiteral("CASHIER2"));

    // A price protection of the supplier refunded in part.
    RebateDocument p;
    p.operatorName = CurrentOperator;
    p.kind = RebateDocumentKind::SupplierProtection;
    p.number = NextDocumentNumber("GJB", "ghsjbd", "jbid", day);
    p.settlementNumber = NextDocumentNumber("TK", "ghsytkinfo", "tkid", day);
    p.date = day;
    p.partner = QStringLiteral("荣耀华南总代");
    p.handler = QStringLiteral("李四");
    p.mode = PayOnAccount;
    p.partial = MoneyValue("50");
    // The 200 of this line adds to the supplier refund due: 3238 + 200 = 3438, with 1000 + 50 =
    // 1050 settled.
    RebateLines::AddLine(p.kind, p.number, p.partner,
                         RebateLine{kPhone, QStringLiteral("台"), QStringLiteral("深圳"), 2, MoneyValue("100"),
                                    MoneyValue("200"), MoneyValue("3200")});
    RebateDocumentSave::Save(p);
}
}

// Each test builds a fresh TestWorld, so every row starts from the same shop and damage never
// carries over.
class TestCheckBooks : public QObject {
    Q_OBJECT
private slots:
    // Sound books must pass with the unsaved line and back-dated stock-in present: four stock-ins
    // saved, one line left undated.
    void soundBooksPass()
    {
        TestWorld w;
        w.login(QStringLiteral("张三"));
        shop();
        VERIFY_BOOKS();
        QCOMPARE(TestWorld::count("rkd"), qint64(4));
        QCOMPARE(TestWorld::count("rkinfo", "rkrq = ''"), qint64(1));
    }

    // Each row pairs one damaging statement with a fragment the report must contain; the numbers
    // come from shop(), e.g. cable stock 76 raised to 77.
    void damageIsReported_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("report");
        QTest::newRow("total stock") << "update kcxx set kcsl = kcsl + 1 where xh = 'Type-C 1米'"
                                     << "stock: 数据线/Type-C 1米/白色 kcxx.kcsl 77 but its sprkinfo rows sum to 76";
        QTest::newRow("stock row without goods") << "delete from kcxx where xh = 'Type-C 1米'"
                                                 << "stock: 数据线/Type-C 1米/白色 is not in kcxx but its sprkinfo rows hold 76";
        // SN05 was the last of four serials counted for that supplier and warehouse, so deleting
        // it leaves 3 against 4.
        QTest::newRow("serial gone") << "delete from spch where ch = 'SN05'"
                                     << "serials: 荣耀Magic6/BVL-AN00/绒黑色 in warehouse 总店 from supplier 荣耀华南总代: "
                                        "sprkinfo.rksl 4, serials in stock 3";
        // Moving SN05 to 分店 leaves a serial where no stock row exists, hence "(no row)" against 1.
        QTest::newRow("serial in another warehouse") << "update spch set ck = '分店' where ch = 'SN05'"
                                                     << "from supplier 荣耀华南总代: sprkinfo.rksl (no row), serials in stock 1";
        // Two serials differing only in the case of a non-ASCII letter are expected to count as
        // one serial.
        QTest::newRow("one serial in stock twice")
            << "update spch set ch = case ch when 'SN04' then 'É1' else 'é1' end where ch in ('SN04', 'SN05')"
            << "serials: É1 and é1 in stock are the same serial";
        QTest::newRow("lines lost") << "delete from rkinfo where rkid = 'RK202601200003'"
                                    << "stock-in: document RK202601200003 has no saved lines";
        // RK202601200003's only line is rkinfo.ID 4, after two lines of the first stock-in and one
        // of the second.
        QTest::newRow("header lost") << "delete from rkd where rkid = 'RK202601200003'"
                                     << "stock-in: saved line rkinfo.ID 4 of number RK202601200003 has no document";
        // The first stock-in has two lines; deleting the cable's journal row, which has no
        // serials, leaves one.
        QTest::newRow("journal row lost") << "delete from spzhd where djh = 'RK202601200001' and ch = ''"
                                          << "stock-in: document RK202601200001 has 2 saved lines but 1 journal rows";
        QTest::newRow("return journal orphaned") << "delete from thd"
                                                 << "purchase return: journal row spzhd.ID 7 of number TH202601200001 has no document";
        // Raising the outstanding 5200 to 5201 breaks due = settled + outstanding for that
        // document.
        QTest::newRow("document split wrong") << "update rkd set wfje = wfje + 1 where rkid = 'RK202601200002'"
                                              << "supplier payable: document RK202601200002 due 6200, settled 1000, "
                                                 "outstanding 5201, its records sum to 1000";
        QTest::newRow("payment record lost") << "delete from ghsyfkinfo where rkid = 'RK202601200002'"
                                             << "its records sum to 0";
        QTest::newRow("payment of no document") << "update ghsyfkinfo set rkid = 'RK209901010001' where rkid = 'RK202601200002'"
                                                << "supplier payable: record ghsyfkinfo row 2 of 1000 belongs to no document RK209901010001";
        // A ten-thousandth is enough to be reported, so the ledger comparison tolerates no
        // rounding.
        QTest::newRow("ledger paid") << "update ghsyfyt set yf = yf + 0.0001 where ghs = '荣耀华南总代'"
                                     << "supplier payable: partner 荣耀华南总代 ledger row due 15990 / settled 10790.0001 / "
                                        "outstanding 5200; documents due 15990, records 10790, documents outstanding 5200";
        QTest::newRow("ledger row lost") << "delete from ghsyfyt where ghs = '数码配件批发'"
                                         << "supplier payable: partner 数码配件批发 ledger (no row) due 0";
        QTest::newRow("refund ledger") << "update ghsyfyt set wtje = 0 where ghs = '荣耀华南总代'"
                                       << "supplier refund: partner 荣耀华南总代 ledger row due 3438 / settled 1050 / outstanding 0";
        // 900 + 2338 still sums to 3238, so only the comparison against the refund row catches it.
        QTest::newRow("return header and refund differ") << "update thd set yt = 900, wtje = 2338"
                                                         << "purchase return: document TH202601200001 and its ghsytk row differ";
        QTest::newRow("refund without return") << "delete from thd"
                                               << "purchase return: ghsytk row TH202601200001 has no thd document";
        QTest::newRow("price protection list and refund due differ")
            << "update ghsjbfldtemp set tkfs = '现付'"
            << "supplier price protection list: document GJB202601200001 and its ghsytk row differ";
        QTest::newRow("price protection without its list row") << "delete from ghsjbfldtemp"
                                                               << "supplier price protection: document GJB202601200001 has no ghsjbfldtemp row";
        QTest::newRow("price protection lines lost") << "delete from ghsjbinfo"
                                                     << "supplier price protection: document GJB202601200001 has no saved lines";
        QTest::newRow("customer ledger") << "update khysyf set wfje = 5 where kh = '王先生'"
                                         << "customer payable: partner 王先生 ledger row due 80 / settled 80 / outstanding 5";
        QTest::newRow("receipt without sale") << "insert into khyskinfo (skid, kh, skje, xsid) values ('SK202601200001','王先生',10,'XS202601200001')"
                                              << "customer receivable: record khyskinfo row 1 of 10 belongs to no document XS202601200001";
        QTest::newRow("counter behind") << "update baseset set TH_Max = 202601190009"
                                        << "counter TH_Max 202601190009 is behind thd, which holds TH202601200001";
        // FK_Max 202601200006 is behind by one table alone, because ghsyfkinfo already holds 0007.
        QTest::newRow("shared counter behind one table") << "update baseset set FK_Max = 202601200006"
                                                         << "counter FK_Max 202601200006 is behind ghsyfkinfo, which holds "
                                                            "FK202601200007";
        // Giving the customer payment a supplier payment's number tests that numbers on the shared
        // counter are unique across both tables.
        QTest::newRow("payment number twice") << "update khyfkinfo set fkid = 'FK202601200006'"
                                              << "number FK202601200006 is in both ghsyfkinfo and khyfkinfo";
    }
    // The books are first verified clean, so whatever is reported comes from the damage alone;
    // contains() lets a row name only part of a report, and QVERIFY2 prints every report on
    // failure.
    void damageIsReported()
    {
        QFETCH(QString, damage);
        QFETCH(QString, report);
        TestWorld w;
        shop();
        QVERIFY(CheckBooks().isEmpty());
        TestWorld::exec(damage);
        const QString found = CheckBooks().join(u'\n');
        QVERIFY2(found.contains(report), qPrintable(found));
    }
};

// Runs without a GUI; the moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_GUILESS_MAIN(TestCheckBooks)
#include "tst_checkbooks.moc"
