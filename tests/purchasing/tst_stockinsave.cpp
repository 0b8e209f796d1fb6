/*
 * Tests StockInSave, the save of purchase stock-in documents that runs without the window. Lines
 * are first stored as unsaved lines, keyed by document number and computer name. Save then writes
 * serial rows, goods stock and moving-average cost, per-supplier stock, the journal, the header, a
 * payment record, the supplier ledger and the number counters. Check reports the first problem the
 * window would show, and Save throws DbError with that same text while rolling back everything it
 * wrote. SaveWithMessages shows the outcome through the message service. The helpers build a small
 * shop, lines with their totals, and documents under the first proposed numbers.
 * ConfirmDraftOnClose and UnsavedLines cover the close question and line keys.
 */
#include "DocumentNumbers.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "StockInSave.h"
#include "TestSupport.h"
#include "UnsavedLines.h"
#include "share.h"
#include "yldata.h"
#include <QtTest>

namespace {
// These are the document and payment numbers a fresh database is expected to propose first, and
// the two goods keys used throughout.
const QDate kDay(2026, 1, 20);
const QString kNumber = QStringLiteral("RK202601200001");
const QString kPayNumber = QStringLiteral("FK202601200001");
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};

// A shop with one phone, one accessory, two suppliers, a warehouse and a clerk.
void shop()
{
    // The goods rows start without stock or cost, so the first stock-in sets both.
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳')",
                    {kPhone.spmc, kPhone.xhgg, kPhone.ys});
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'个','东莞')",
                    {kCase.spmc, kCase.xhgg, kCase.ys});
    // The first supplier's contact columns are copied into its ledger row on its first document.
    TestWorld::exec("insert into ghsxx (ghsmc, lxr, dh, yhzh) values ('华为代理','王经理','0755-1','6222-1')");
    TestWorld::exec("insert into ghsxx (ghsmc) values ('二级批发')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
}

// The unit follows the goods name, and the total is price × quantity, so "1000" × 2 gives the 2000
// checked in the journal.
StockInLine line(const GoodsKey& g, const QString& price, qint64 qty, const QString& serials = {})
{
    StockInLine l;
    l.goods = g;
    l.dw = g.spmc == kCase.spmc ? "个" : "台";
    l.cd = "深圳";
    l.jhj = MoneyValue(price);
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    return l;
}

// The operator is whatever CurrentOperator holds when this helper runs, so call it after login.
StockInDocument document(const QString& number = kNumber, const QString& supplier = "华为代理")
{
    StockInDocument d;
    d.operatorName = CurrentOperator;
    d.number = number;
    d.paymentNumber = kPayNumber;
    d.date = kDay;
    d.supplier = supplier;
    d.warehouse = "总店";
    d.handler = "李四";
    d.note = "首批";
    return d;
}

// Saves one document of the given lines under the next proposed numbers.
StockInResult stockIn(const QList<StockInLine>& lines, const QString& supplier = "华为代理",
                      const QString& mode = "现付", const QString& partial = "0")
{
    // Goes through ShopBuilder, which proposes the numbers itself. The partial amount is passed as
    // text.
    return ShopBuilder::StockIn(lines, {.partner = supplier, .mode = mode, .partial = partial, .note = "首批"});
}

QVariant goods(const QString& column, const GoodsKey& g = kPhone)
{
    // The column name is spliced into the SQL, while the goods key is bound as parameters.
    return TestWorld::scalar("select " + column + " from kcxx where pp=? and xh=? and ys=?", {g.spmc, g.xhgg, g.ys});
}
Money money(const QString& sql, const QVariantList& params = {})
{
    return Money::fromVariant(TestWorld::scalar(sql, params));
}
}

class TestStockInSave : public QObject {
    Q_OBJECT
private slots:
    void firstStockInOfPhones()
    {
        TestWorld w;
        w.login("张三");
        shop();
        // The trailing CRLF yields no third serial, and the journal stores the serials without it.
        const StockInResult r = stockIn({line(kPhone, "1000", 2, "A001\r\nB002\r\n")});
        QCOMPARE(r.number, kNumber);
        QCOMPARE(r.serials, 2);

        // Each serial gets its own row with quantity 1, stamped with the warehouse and supplier.
        QCOMPARE(TestWorld::count("spch", "sl=1 and rq='2026-01-20' and ck='总店' and ghs='华为代理' and spmc=?",
                                  {kPhone.spmc}),
                 qint64(2));
        QCOMPARE(TestWorld::count("spch", "ch in ('A001','B002')"), qint64(2));
        QCOMPARE(goods("kcsl").toLongLong(), qint64(2));
        // On the first stock-in, both the cost and the latest purchase price equal the line price.
        QCOMPARE(Money::fromVariant(goods("cbj")), MoneyValue("1000"));
        QCOMPARE(Money::fromVariant(goods("zjjj")), MoneyValue("1000"));
        QCOMPARE(goods("zjjhrq").toString(), QString("2026-01-20"));
        // Per-supplier stock is kept by warehouse, supplier, origin and unit.
        QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where ck='总店' and ghs='华为代理' and cd='深圳' and dw='台'")
                     .toLongLong(),
                 qint64(2));

        // One journal row is written per document line.
        QSqlQuery j = Sql::exec("select bj, djlx, djh, kdrq, dj, sl, zje, jsr, czy, ck, ghs, ch, lr from spzhd");
        QVERIFY(j.next());
        QCOMPARE(j.value(0).toString(), QString("rk"));
        QCOMPARE(j.value(1).toString(), QString("采购入库"));
        QCOMPARE(j.value(2).toString(), kNumber);
        QCOMPARE(j.value(3).toString(), QString("2026-01-20"));
        QCOMPARE(Money::fromVariant(j.value(4)), MoneyValue("1000"));
        QCOMPARE(j.value(5).toLongLong(), qint64(2));
        QCOMPARE(Money::fromVariant(j.value(6)), MoneyValue("2000"));
        QCOMPARE(j.value(7).toString(), QString("李四"));
        QCOMPARE(j.value(8).toString(), QString("张三"));
        QCOMPARE(j.value(9).toString(), QString("总店"));
        QCOMPARE(j.value(10).toString(), QString("华为代理"));
        QCOMPARE(j.value(11).toString(), QString("A001\r\nB002"));
        QVERIFY(!j.next());

        // the line is now a saved line of the number
        QCOMPARE(TestWorld::count("rkinfo", "rkid=? and rkid_bak=? and rkrq='2026-01-20' and jsr='李四' and czy='张三' "
                                            "and ck='总店' and ghs='华为代理'",
                                  {kNumber, kNumber + "TESTPC"}),
                 qint64(1));
        QCOMPARE(TestWorld::count("rkd", "rkid=? and ghs='华为代理' and shck='总店' and rkrq='2026-01-20' and "
                                         "jsr='李四' and bz='首批' and czy='张三'",
                                  {kNumber}),
                 qint64(1));
        // The counters hold the digits of the last numbers used, and the result proposes the next
        // ones.
        QCOMPARE(TestWorld::scalar("select RK_Max from baseset").toLongLong(), qint64(202601200001));
        QCOMPARE(TestWorld::scalar("select FK_Max from baseset").toLongLong(), qint64(202601200001));
        QCOMPARE(r.nextNumber, QString("RK202601200002"));
        QCOMPARE(r.nextPaymentNumber, QString("FK202601200002"));
        VERIFY_BOOKS();
    }

    // Moving-average cost: the worked numbers, a second line of the same goods
    // in one document, and a second supplier's stock row.
    // Every row the save writes names the operator the window hands over with the
    // document, whoever the program last saw log in.
    void operatorComesWithTheDocument()
    {
        TestWorld w;
        w.login("张三");
        shop();
        StockInDocument d = document();
        // The document's operator overrides the one who logged in.
        d.operatorName = "王五";
        StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", 1, "A001"));
        const StockInResult r = StockInSave::Save(d);
        // group_concat over every row equals the single name only if each row carries it.
        for (const char* table : {"rkd", "rkinfo", "spzhd", "ghsyfkinfo"})
            QCOMPARE(TestWorld::scalar(QStringLiteral("select group_concat(czy) from ") + table).toString(),
                     QStringLiteral("王五"));
        QCOMPARE(r.serials, 1);
        VERIFY_BOOKS();
    }

    void movingAverageCost()
    {
        TestWorld w;
        shop();
        // Two phones at 1000 and one at 1300 give (2000 + 1300)/3 = 1100.
        stockIn({line(kPhone, "1000", 2, "A1\r\nA2")});
        stockIn({line(kPhone, "1300", 1, "A3")});
        QCOMPARE(Money::fromVariant(goods("cbj")), MoneyValue("1100"));
        QCOMPARE(goods("kcsl").toLongLong(), qint64(3));

        // two lines of the same goods: the second sees the first line's stock and cost
        stockIn({line(kPhone, "1400", 1, "A4"), line(kPhone, "1700", 4, "A5\r\nA6\r\nA7\r\nA8")}, "二级批发");
        // (1400 + 3×1100)/4 = 1175; (6800 + 4×1175)/8 = 1437.5
        QCOMPARE(Money::fromVariant(goods("cbj")), MoneyValue("1437.5"));
        // The latest purchase price is the last line's price, whatever the average.
        QCOMPARE(Money::fromVariant(goods("zjjj")), MoneyValue("1700"));
        QCOMPARE(goods("kcsl").toLongLong(), qint64(8));
        // Stock is counted per supplier: 3 from the first supplier and 1 + 4 from the second.
        QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where ghs='华为代理'").toLongLong(), qint64(3));
        QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where ghs='二级批发'").toLongLong(), qint64(5));
        // Both lines of the third document appear in the journal under its number.
        QCOMPARE(TestWorld::count("spzhd", "djh='RK202601200003'"), qint64(2));
        VERIFY_BOOKS();
    }

    void costRoundsToFourDecimals()
    {
        TestWorld w;
        shop();
        // Three units at 10 and three at 10.01 give (30 + 30.03)/6 = 10.005.
        stockIn({line(kCase, "10", 3)});
        stockIn({line(kCase, "10.01", 3)});
        QCOMPARE(Money::fromVariant(goods("cbj", kCase)), MoneyValue("10.005"));
        // One more unit at the same cost leaves the average unchanged.
        QCOMPARE(StockTables::MovingAverageCost(MoneyValue("1"), 2, MoneyValue("1"), 1, MoneyValue("1")),
                 MoneyValue("1"));
        QCOMPARE(StockTables::MovingAverageCost(MoneyValue("0"), 1, MoneyValue("0.0001"), 1, MoneyValue("0.0001")),
                 MoneyValue("0"));   // 0.00005 → halves to even
        // (0 + 0.0003)/2 = 0.00015 rounds half to even at four decimals, giving 0.0002.
        QCOMPARE(StockTables::MovingAverageCost(MoneyValue("0"), 1, MoneyValue("0.0003"), 1, MoneyValue("0.0003")),
                 MoneyValue("0.0002"));
        // The quantities -2 and 2 sum to zero, and the call must throw DbError rather than return
        // a cost.
        QVERIFY_THROWS_EXCEPTION(DbError, StockTables::MovingAverageCost(Money(), -2, MoneyValue("5"), 2, MoneyValue("2.5")));
        VERIFY_BOOKS();
    }

    void accessoryWithoutSerials()
    {
        TestWorld w;
        shop();
        // 12.345 × 3 = 37.035 is kept to three decimals in both the journal and the header.
        stockIn({line(kCase, "12.345", 3)});
        QCOMPARE(TestWorld::count("spch"), qint64(0));
        QCOMPARE(goods("kcsl", kCase).toLongLong(), qint64(3));
        QCOMPARE(money("select zje from spzhd"), MoneyValue("37.035"));
        QCOMPARE(money("select yfje from rkd"), MoneyValue("37.035"));
        QCOMPARE(TestWorld::scalar("select rksl from sprkinfo").toLongLong(), qint64(3));
        VERIFY_BOOKS();
    }

    void payment_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("partial");
        QTest::addColumn<QString>("savedMode");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("outstanding");
        QTest::addColumn<bool>("record");
        // total 1000 in every case
        QTest::newRow("in full") << "现付" << "0" << "现付" << "1000" << "0" << true;
        QTest::newRow("partial 300") << "挂帐" << "300" << "挂帐" << "300" << "700" << true;
        QTest::newRow("partial equal to the total") << "现付" << "1000" << "现付" << "1000" << "0" << true;
        // Fully on account with no partial amount writes no payment record.
        QTest::newRow("on account") << "挂帐" << "0" << "挂帐" << "0" << "1000" << false;
        // a partial amount confirmed for an earlier, larger total that now equals it
        QTest::newRow("partial set on account, total fell to it") << "挂帐" << "1000" << "现付" << "1000" << "0" << true;
        // confirmed as the whole of an earlier total of 400: the 600 added since stays unpaid
        QTest::newRow("full of an old smaller total") << "现付" << "400" << "挂帐" << "400" << "600" << true;
    }
    void payment()
    {
        QFETCH(QString, mode);
        QFETCH(QString, partial);
        QFETCH(QString, savedMode);
        QFETCH(QString, paid);
        QFETCH(QString, outstanding);
        QFETCH(bool, record);
        TestWorld w;
        w.login("张三");
        shop();
        // an earlier document of the supplier on account, so the ledger row exists
        stockIn({line(kCase, "50", 2)}, "华为代理", "挂帐");
        // The second document's payment mode and partial amount are set by the row.
        const StockInResult r = stockIn({line(kPhone, "600", 1, "P1"), line(kCase, "100", 4)}, "华为代理", mode, partial);

        // The saved mode can differ from the mode passed in, depending on how the partial amount
        // compares with the total.
        QCOMPARE(r.payment.mode, savedMode);
        QSqlQuery h = Sql::exec("select fkfs, yfje, yf, wfje from rkd where rkid=?", {r.number});
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), savedMode);
        QCOMPARE(Money::fromVariant(h.value(1)), MoneyValue("1000"));
        QCOMPARE(Money::fromVariant(h.value(2)), MoneyValue(paid));
        QCOMPARE(Money::fromVariant(h.value(3)), MoneyValue(outstanding));

        QCOMPARE(TestWorld::count("ghsyfkinfo", "fkid=? and fkrq='2026-01-20' and ghs='华为代理' and jsr='李四' and "
                                                "czy='张三' and bz='首批' and rkid=?",
                                  {r.paymentNumber, r.number}),
                 qint64(record ? 1 : 0));
        if (record)
            QCOMPARE(money("select fkje from ghsyfkinfo where fkid=?", {r.paymentNumber}), MoneyValue(paid));
        // the payment number is used up either way
        QCOMPARE(TestWorld::scalar("select FK_Max from baseset").toLongLong(),
                 DocumentNumberDigits("FK", r.paymentNumber));

        QSqlQuery l = Sql::exec("select yfje, yf, wfje, ytje, yt, wtje from ghsyfyt where ghs='华为代理'");
        QVERIFY(l.next());
        // The ledger adds the earlier on-account 100 to this document's 1000 payable and to
        // whatever is outstanding.
        QCOMPARE(Money::fromVariant(l.value(0)), MoneyValue("1100"));
        QCOMPARE(Money::fromVariant(l.value(1)), MoneyValue(paid));
        QCOMPARE(Money::fromVariant(l.value(2)), MoneyValue(outstanding) + MoneyValue("100"));
        // A stock-in touches none of the ledger's return columns.
        QCOMPARE(Money::fromVariant(l.value(3)) + Money::fromVariant(l.value(4)) + Money::fromVariant(l.value(5)),
                 Money());
        VERIFY_BOOKS();
    }

    void firstDocumentCreatesLedgerRowWithContacts()
    {
        TestWorld w;
        shop();
        // 30 cases at 10 make 300. Paying 120 of it leaves 180 outstanding on the new ledger row.
        stockIn({line(kCase, "10", 30)}, "华为代理", "挂帐", "120");
        QSqlQuery l = Sql::exec("select lxr, dh, yhzh, yfje, yf, wfje from ghsyfyt where ghs='华为代理'");
        QVERIFY(l.next());
        QCOMPARE(l.value(0).toString(), QString("王经理"));
        QCOMPARE(l.value(1).toString(), QString("0755-1"));
        QCOMPARE(l.value(2).toString(), QString("6222-1"));
        QCOMPARE(Money::fromVariant(l.value(3)), MoneyValue("300"));
        QCOMPARE(Money::fromVariant(l.value(4)), MoneyValue("120"));
        QCOMPARE(Money::fromVariant(l.value(5)), MoneyValue("180"));
        VERIFY_BOOKS();
    }

    // Numbers stored meanwhile on another computer: the document and its payment
    // take the next free ones (a stock-in on account used FK…0002 but wrote no payment).
    void takenNumbersRaised()
    {
        TestWorld w;
        shop();
        // Both documents from the other computer store the first two stock-in numbers before this
        // computer saves.
        ShopBuilder::StockIn({line(kCase, "10", 1)}, {.partner = "华为代理", .computerName = "OTHERPC"});
        ShopBuilder::StockIn({line(kCase, "10", 1)},
                             {.partner = "华为代理", .mode = PayOnAccount, .computerName = "OTHERPC"});
        // The document still carries the first proposed numbers, and Save moves them past what is
        // already stored.
        StockInDocument d = document();
        StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", 1, "T1"));
        const StockInResult r = StockInSave::Save(d);
        QCOMPARE(r.number, QString("RK202601200003"));
        QCOMPARE(r.paymentNumber, QString("FK202601200002"));
        // The saved line carries the raised number followed by this computer's name.
        QCOMPARE(TestWorld::count("rkinfo", "rkid=? and rkid_bak=?", {r.number, r.number + "TESTPC"}), qint64(1));
        QCOMPARE(TestWorld::count("spzhd", "djh=?", {r.number}), qint64(1));
        QCOMPARE(TestWorld::count("ghsyfkinfo", "fkid=? and rkid=?", {r.paymentNumber, r.number}), qint64(1));
        QCOMPARE(TestWorld::scalar("select RK_Max from baseset").toLongLong(), qint64(202601200003));
        QCOMPARE(r.nextNumber, QString("RK202601200004"));
        VERIFY_BOOKS();
    }

    // A serial already in stock, or twice in one document, rolls the whole save
    // back; a serial is the same whatever its case or width.
    void duplicateSerialRollsBack_data()
    {
        QTest::addColumn<QString>("firstSerials");
        QTest::addColumn<QString>("secondSerials");
        QTest::addColumn<QString>("thirdSerial");   // a third line's phone; empty: no third line
        QTest::addColumn<QString>("serial");
        QTest::newRow("already in stock") << "D1" << "X9" << "X0" << "X0";
        QTest::newRow("in stock, typed in full width") << "D1" << "X9" << "Ｘ０" << "Ｘ０";
        QTest::newRow("in stock, typed in full-width lower case") << "D1" << "X9" << "ｘ０" << "ｘ０";
        QTest::newRow("twice in the document") << "D1\r\nX9" << "X9" << "" << "X9";
        QTest::newRow("differs only in case") << "D1\r\nx9" << "X9" << "" << "X9";
        QTest::newRow("differs only in width") << "D1\r\nＸ９" << "X9" << "" << "X9";
    }
    void duplicateSerialRollsBack()
    {
        QFETCH(QString, firstSerials);
        QFETCH(QString, secondSerials);
        QFETCH(QString, thirdSerial);
        QFETCH(QString, serial);
        TestWorld w;
        shop();
        stockIn({line(kPhone, "900", 1, "X0")});
        // The snapshot folds row counts, goods stock and cost, the ledger and the counters into
        // one string, so a rollback can be compared as a whole.
        const auto snapshot = [] {
            QStringList s;
            for (const char* t : {"spch", "sprkinfo", "spzhd", "rkd", "ghsyfkinfo"})
                s << QString::number(TestWorld::count(t));
            s << TestWorld::scalar("select kcsl || '/' || cbj || '/' || zjjj from kcxx where pp=?", {kPhone.spmc})
                     .toString();
            s << TestWorld::scalar("select yfje || '/' || yf from ghsyfyt").toString();
            s << TestWorld::scalar("select RK_Max || '/' || FK_Max from baseset").toString();
            return s.join(u';');
        };
        const QString before = snapshot();

        // The numbers are proposed from the stored rows, so they follow the X0 stock-in above.
        StockInDocument d = document(NextDocumentNumber("RK", "rkd", "rkid", kDay));
        d.paymentNumber = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", kDay);
        // The quantity is the serial count: "D1\r\nX9" has one CRLF, giving 2.
        const int n1 = int(secondSerials.count("\r\n") + 1);
        const int n0 = int(firstSerials.count("\r\n") + 1);
        StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", n0, firstSerials));
        StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", n1, secondSerials));
        if (!thirdSerial.isEmpty())
            StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", 1, thirdSerial));

        // The message names the serial as typed on the later line that collides.
        const QString message = "串号：" + serial + "与数据库中已有串号重复！请检查。";
        try {
            StockInSave::Save(d);
            QFAIL("a duplicate serial was saved");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(snapshot(), before);
        // the lines are still the unsaved lines of the proposed number
        QCOMPARE(UnsavedLines("rkinfo").count(d.number), qint64(thirdSerial.isEmpty() ? 2 : 3));
        QCOMPARE(TestWorld::count("rkinfo", "rkrq<>''"), qint64(1));

        // the window's save shows the message and reports failure
        QVERIFY(!StockInSave::SaveWithMessages(d));
        QCOMPARE(w.messages.lastText(), message);
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }

    void saveWithMessagesTellsSuccess()
    {
        TestWorld w;
        shop();
        StockInDocument d = document();
        StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", 1, "S1"));
        StockInResult r;
        QVERIFY(StockInSave::SaveWithMessages(d, &r));
        QCOMPARE(r.number, kNumber);
        // Success shows exactly one message.
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.lastText(), QString("保存成功！如要查询请通过采购入库单管理查询。"));
        QCOMPARE(w.messages.shown.last().title, QString("提示"));
        QCOMPARE(w.messages.shown.last().flags, 64);
        VERIFY_BOOKS();
    }

    void completionChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("focus");
        // A supplier given only as spaces counts as no supplier.
        QTest::newRow("no supplier") << "supplier" << "  " << "请选择供货商！" << "提示" << 64 << "Cmbgys";
        QTest::newRow("unknown supplier") << "supplier" << "无名" << "所填写的供货商不存在！" << "错误" << 48 << "Cmbgys";
        QTest::newRow("no warehouse") << "warehouse" << "" << "请选择收货仓库！" << "提示" << 64 << "Cmbshck";
        QTest::newRow("no handler") << "handler" << "" << "请选择经手人！" << "提示" << 64 << "Cmbjsr";
        QTest::newRow("no lines") << "lines" << "" << "还没有选择入库明细商品！" << "提示" << 64 << "BtnAddSP";
        // The amount is above any total these lines can make.
        QTest::newRow("partial above total") << "partial" << "3000.01" << "部分付款金额不能大于总应付金额！" << "错误"
                                             << 48 << "";
        QTest::newRow("serial twice") << "serials" << "C7" << "选择的入库商品中有重复串号：C7，请检查！" << "提示" << 64
                                      << "";
        QTest::newRow("serial in stock") << "serials" << "K1" << "串号：K1与数据库中已有串号重复！请检查。" << "提示"
                                         << 64 << "";
        QTest::newRow("all well") << "" << "" << "" << "" << 0 << "";
    }
    void completionChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, flags);
        QFETCH(QString, focus);
        TestWorld w;
        shop();
        stockIn({line(kPhone, "900", 1, "K1")});
        // The first number was used by the stock-in above, so this document takes the second.
        StockInDocument d = document("RK202601200002");
        if (field == "supplier") d.supplier = value;
        if (field == "warehouse") d.warehouse = value;
        if (field == "handler") d.handler = value;
        if (field == "partial") d.partial = MoneyValue(value);
        // The no-lines row adds none, so the check stops at the empty document.
        if (field != "lines") {
            // The serials rows put C7 or K1 on the first line, so C7 repeats on the second line or
            // K1 is already in stock.
            StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", 1, field == "serials" ? value : "C7"));
            // a trailing line break is no serial: one phone here, two with the serials case
            StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", field == "serials" ? 2 : 1,
                                                        field == "serials" ? "C8\r\nC7" : "C8\r\n"));
        }
        // Check returns nothing when the document passes, or the problem the window would show.
        const auto p = StockInSave::Check(d);
        if (text.isEmpty()) {
            QVERIFY(!p);
            VERIFY_BOOKS();
            return;
        }
        QVERIFY(p);
        QCOMPARE(p->text, text);
        QCOMPARE(p->title, title);
        QCOMPARE(p->flags, flags);
        QCOMPARE(p->focus, focus);
        // Only the partial-amount problem asks the window to reopen the partial-payment entry.
        QCOMPARE(p->reopenPartialPayment, field == "partial");
        // the headless save refuses the header faults before writing anything
        if (field != "serials") {
            QVERIFY_THROWS_EXCEPTION(DbError, StockInSave::Save(d));
            // Only the earlier stock-in's header exists.
            QCOMPARE(TestWorld::count("rkd"), qint64(1));
        }
        VERIFY_BOOKS();
    }

    // The headless save checks what the window and its line dialog check, with
    // their messages, and writes nothing when a check fails.
    void saveChecksWhatTheWindowChecks_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("serials");
        QTest::addColumn<QString>("text");
        // This shop has no second warehouse.
        QTest::newRow("unknown warehouse") << "分店" << qint64(1) << "" << "所填写的收货仓库不存在！";
        // The quantity message names the goods of the faulty line.
        QTest::newRow("quantity 0") << "总店" << qint64(0) << "" << "商品“手机壳”的入库数量必须大于0！";
        QTest::newRow("quantity -5") << "总店" << qint64(-5) << "" << "商品“手机壳”的入库数量必须大于0！";
        QTest::newRow("3 serials on quantity 1") << "总店" << qint64(1) << "S1\r\nS2\r\nS3"
                                                 << "手机串号数量与进货数量不相等！";
    }
    void saveChecksWhatTheWindowChecks()
    {
        QFETCH(QString, warehouse);
        QFETCH(qint64, quantity);
        QFETCH(QString, serials);
        QFETCH(QString, text);
        TestWorld w;
        shop();
        StockInDocument d = document();
        d.warehouse = warehouse;
        StockInSave::AddUnsavedLine(d.number, line(kPhone, "1000", 1, "K1"));
        // The first line is valid, so only the second line carries the row's fault.
        StockInSave::AddUnsavedLine(d.number, line(kCase, "5", quantity, serials));

        const auto p = StockInSave::Check(d);
        QVERIFY(p);
        QCOMPARE(p->text, text);
        try {
            StockInSave::Save(d);
            QFAIL("the save took a document the window refuses");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), text);
        }
        // The failed save wrote nothing, not even a ledger row.
        for (const char* table : {"rkd", "spch", "spzhd", "sprkinfo", "ghsyfkinfo", "ghsyfyt"})
            QCOMPARE(TestWorld::count(table), qint64(0));
        QCOMPARE(goods("kcsl").toLongLong() + goods("kcsl", kCase).toLongLong(), qint64(0));
        // Both lines are kept unsaved for correction.
        QCOMPARE(UnsavedLines("rkinfo").count(d.number), qint64(2));
        VERIFY_BOOKS();
    }

    // Unsaved lines are keyed by number + computer name.
    void unsavedLinesByNumberAndComputer()
    {
        TestWorld w;
        shop();
        const UnsavedLines lines("rkinfo");
        StockInSave::AddUnsavedLine(kNumber, line(kPhone, "1000", 1, "U1"));
        StockInSave::AddUnsavedLine(kNumber, line(kCase, "5", 2));
        // The other computer's line and the other number's line must not count toward this number.
        StockInSave::AddUnsavedLine(kNumber, line(kPhone, "1000", 1, "U2"), "OTHERPC");
        StockInSave::AddUnsavedLine("RK202601190001", line(kPhone, "1000", 1, "U3"));

        QCOMPARE(lines.count(kNumber), qint64(2));
        // 1000 + 2 × 5 = 1010.
        QCOMPARE(lines.total(kNumber), MoneyValue("1010"));
        QCOMPARE(StockInSave::Lines(kNumber).size(), 2);
        // Opening the lines loads this computer's rows of the number into the shared query, with
        // U1 first.
        lines.open(DM->AQR1, kNumber);
        QCOMPARE(DM->AQR1->RecordCount(), 2);
        QCOMPARE(DM->AQR1->Value(0, "ch").toString(), QString("U1"));

        // the grid's order decides the order of the save
        const qint64 first = DM->AQR1->Value(0, "ID").toLongLong();
        const qint64 second = DM->AQR1->Value(1, "ID").toLongLong();
        // Given explicit ids, Lines returns the lines in that order instead of the stored order.
        QCOMPARE(StockInSave::Lines(kNumber, {}, {second, first}).first().id, second);

        // Cancel keeps everything, No deletes this computer's lines of this number only
        w.messages.answers << Mb::IdCancel << Mb::IdNo;
        bool saveCalled = false;
        const auto save = [&] { saveCalled = true; return true; };
        // Cancel keeps the window open and leaves the lines.
        QVERIFY(!ConfirmDraftOnClose(lines, kNumber, 2, save));
        QCOMPARE(lines.count(kNumber), qint64(2));
        // No closes without saving and deletes only this computer's lines of this number.
        QVERIFY(ConfirmDraftOnClose(lines, kNumber, 2, save));
        QVERIFY(!saveCalled);
        QCOMPARE(w.messages.shown.size(), 2);
        QCOMPARE(w.messages.lastText(), QString("当前入库单据还未保存，是否要保存？"));
        QCOMPARE(w.messages.shown.last().title, QString("提示"));
        QCOMPARE(w.messages.shown.last().flags, 35);
        QCOMPARE(lines.count(kNumber), qint64(0));
        // The other computer's line and the line of the other number remain.
        QCOMPARE(TestWorld::count("rkinfo"), qint64(2));
        QCOMPARE(UnsavedLines::Key(kNumber, "OTHERPC"), kNumber + "OTHERPC");
        QCOMPARE(TestWorld::count("rkinfo", "rkid_bak=?", {kNumber + "OTHERPC"}), qint64(1));

        // Yes hands over to the window's checks and save; an empty grid asks nothing
        w.messages.answers << Mb::IdYes;
        // Yes calls the save, and a false result from it keeps the window open.
        QVERIFY(!ConfirmDraftOnClose(lines, kNumber, 1, [&] { saveCalled = true; return false; }));
        QVERIFY(saveCalled);
        const int asked = int(w.messages.shown.size());
        // With zero lines, the close asks nothing and is allowed.
        QVERIFY(ConfirmDraftOnClose(lines, kNumber, 0, save));
        QCOMPARE(int(w.messages.shown.size()), asked);

        // The close question follows the line table it is built on.
        QCOMPARE(UnsavedLines("xsinfo").closeQuestion(), QString("当前销售出库单据还未保存，是否要保存？"));
        // Building UnsavedLines on a header table throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, UnsavedLines("rkd"));
        VERIFY_BOOKS();
    }
};

// These tests create no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestStockInSave)
#include "tst_stockinsave.moc"
