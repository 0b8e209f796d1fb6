/*
 * Tests saving a purchase return and the helpers around it. Each test starts a fresh TestWorld and
 * seeds it through shop() with stock-ins on kDay. It puts unsaved lines under kNumber, calls
 * PurchaseReturnSave, PurchaseReturnSelection, PurchaseReturnPrint or the partial-refund dialog,
 * and reads the tables back with count and scalar queries. A successful save lowers stock and
 * removes the returned serials. It writes negative journal rows, the header, the refund due, an
 * optional refund record and the supplier ledger, and it advances the TH and TK counters. A
 * refused save leaves all of these as they were and keeps the unsaved lines.
 */
#include "ChineseCapitals.h"
#include "DocumentNumbers.h"
#include "MessageService.h"
#include "PurchaseReturnPrint.h"
#include "PurchaseReturnSave.h"
#include "PurchaseReturnSelection.h"
#include "Report.h"
#include "Sql.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "TestSupport.h"
#include "Tfrmtuikuanbufen.h"
#include <QLabel>
#include <QLineEdit>
#include "UnsavedLines.h"
#include "yldata.h"
#include "share.h"
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every stock-in and return here is dated on this day, so the expected numbers are the day's first
// return and refund numbers unless other documents already took them.
const QDate kDay(2026, 1, 20);
const QString kNumber = QStringLiteral("TH202601200001");
const QString kRefundNumber = QStringLiteral("TK202601200001");
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};

// Builds a line with its amount worked out: two phones at 1999.5 give 3999. The case goes in 个 and
// everything else in 台.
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

// A shop that bought three phones and five cases from 华为代理 into 总店, and one
// phone from 二级批发.
void shop()
{
    // The case's kcxx row uses 个 and 东莞, while line() gives every line 深圳.
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳')", {kPhone.spmc, kPhone.xhgg, kPhone.ys});
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'个','东莞')", {kCase.spmc, kCase.xhgg, kCase.ys});
    // Only 华为代理 gets contact details; its lxr is part of the ledger query at 683.
    TestWorld::exec("insert into ghsxx (ghsmc, lxr, dh, yhzh) values ('华为代理','王经理','0755-1','6222-1')");
    TestWorld::exec("insert into ghsxx (ghsmc) values ('二级批发')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
    TestWorld::exec("update baseset set gs_name='砚澜通讯器材店'");
    auto stockIn = [](const QString& supplier, const QList<StockInLine>& lines) {
        ShopBuilder::StockIn(lines, {.date = kDay, .partner = supplier});
    };
    // 华为代理 supplies A01 to A03 at 1800 and five cases at 5, for a payable of 3×1800 + 5×5 = 5425.
    // 二级批发 supplies B01 at 1700, so phone stock starts at 4.
    stockIn("华为代理", {line(kPhone, "1800", 3, "A01\r\nA02\r\nA03"), line(kCase, "5", 5)});
    stockIn("二级批发", {line(kPhone, "1700", 1, "B01")});
}

// Defaults to a full refund with no partial amount; rows that test other refund modes pass their
// own.
PurchaseReturnDocument document(const QString& mode = "现付", const QString& partial = "0")
{
    PurchaseReturnDocument d;
    // The operator is whoever logged in, so login("张三") makes czy 张三 while the handler stays 李四.
    d.operatorName = CurrentOperator;
    d.number = kNumber;
    d.refundNumber = kRefundNumber;
    d.date = kDay;
    // The spaces around the supplier are kept on purpose: the save has to find and store 华为代理
    // without them.
    d.supplier = " 华为代理 ";
    d.warehouse = "总店";
    d.handler = "李四";
    d.mode = mode;
    d.partial = MoneyValue(partial);
    d.note = "质量问题";
    return d;
}

// The return used throughout: two phones at 1999.5 and one case at 5 → 4004.
void addReturnLines(const QString& serials = "A01\r\nA03\r\n")
{
    PurchaseReturnSave::AddUnsavedLine(kNumber, line(kPhone, "1999.5", 2, serials));
    PurchaseReturnSave::AddUnsavedLine(kNumber, line(kCase, "5", 1));
}

// Reads one value from the database as Money, for comparisons that do not depend on how the column
// stores the amount.
Money money(const QString& sql, const QVariantList& params = {}) { return Money::fromVariant(TestWorld::scalar(sql, params)); }
qint64 phoneStock() { return TestWorld::scalar("select kcsl from kcxx where pp=?", {kPhone.spmc}).toLongLong(); }

}

class TestPurchaseReturn : public QObject {
    Q_OBJECT
private slots:
    void saveByRefundMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("partial");
        QTest::addColumn<QString>("savedMode");
        QTest::addColumn<QString>("refunded");
        QTest::addColumn<QString>("outstanding");
        QTest::addColumn<bool>("record");
        // total 4004 in every case
        QTest::newRow("in full") << "现付" << "0" << "现付" << "4004" << "0" << true;
        QTest::newRow("partial 1000") << "挂帐" << "1000" << "挂帐" << "1000" << "3004" << true;
        // Nothing refunded means no refund record; the record column says so.
        QTest::newRow("on account") << "挂帐" << "0" << "挂帐" << "0" << "4004" << false;
        // a refund confirmed for an earlier total settles against the final one
        QTest::newRow("partial equal to the final total") << "挂帐" << "4004" << "现付" << "4004" << "0" << true;
        QTest::newRow("full of an old smaller total") << "现付" << "2000" << "挂帐" << "2000" << "2004" << true;
    }
    void saveByRefundMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, partial);
        QFETCH(QString, savedMode);
        QFETCH(QString, refunded);
        QFETCH(QString, outstanding);
        QFETCH(bool, record);
        TestWorld w;
        w.login("张三");
        shop();
        addReturnLines();
        const Money costBefore = money("select cbj from kcxx where pp=?", {kPhone.spmc});
        // An empty Check result means no problem was found, so the save goes ahead.
        QVERIFY(!PurchaseReturnSave::Check(document(mode, partial)));
        const PurchaseReturnResult r = PurchaseReturnSave::Save(document(mode, partial));
        QCOMPARE(r.number, kNumber);
        // Two serials left stock, A01 and A03.
        QCOMPARE(r.serials, 2);

        // stock falls, the returned serials leave, the cost stays
        QCOMPARE(phoneStock(), qint64(2));
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp=?", {kCase.spmc}).toLongLong(), qint64(4));
        // Only the document supplier's stock row is reduced, from 3 to 1; 二级批发's row for the same
        // phone keeps its 1.
        QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where spmc=? and ghs='华为代理'", {kPhone.spmc}).toLongLong(),
                 qint64(1));
        QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where spmc=? and ghs='二级批发'", {kPhone.spmc}).toLongLong(),
                 qint64(1));
        QCOMPARE(TestWorld::count("spch", "ch in ('A01','A03')"), qint64(0));
        QCOMPARE(TestWorld::count("spch", "ch in ('A02','B01')"), qint64(2));
        // A return leaves the cost price as it was, even though it is priced at 1999.5 against a
        // purchase price of 1800.
        QCOMPARE(money("select cbj from kcxx where pp=?", {kPhone.spmc}), costBefore);

        // a negative journal row per line
        QCOMPARE(TestWorld::count("spzhd", "bj='tk' and djlx='采购退货' and djh=? and kdrq='2026-01-20' and jsr='李四' "
                                           "and czy='张三' and ck='总店' and ghs='华为代理'",
                                  {kNumber}),
                 qint64(2));
        QCOMPARE(TestWorld::scalar("select sl from spzhd where bj='tk' and spmc=?", {kPhone.spmc}).toLongLong(), qint64(-2));
        // Negative: 2 × 1999.5 = 3999.
        QCOMPARE(money("select zje from spzhd where bj='tk' and spmc=?", {kPhone.spmc}), MoneyValue("-3999"));
        QCOMPARE(TestWorld::scalar("select ch from spzhd where bj='tk' and spmc=?", {kPhone.spmc}).toString(),
                 QString("A01\r\nA03"));

        // lines saved, header, refund due, refund record, ledger, counters
        QCOMPARE(TestWorld::count("thinfo", "thid=? and thid_bak=? and thrq='2026-01-20' and jsr='李四' and czy='张三' "
                                            "and ck='总店' and ghs='华为代理'",
                                  {kNumber, kNumber + "TESTPC"}),
                 qint64(2));
        // thd and ghsytk are expected to hold the same mode, amounts, supplier, note and operator;
        // only the key column differs, thid in one and djid in the other.
        for (const QString& table : {QStringLiteral("thd"), QStringLiteral("ghsytk")}) {
            const QString key = table == "thd" ? "thid" : "djid";
            QSqlQuery q = Sql::exec("select tkfs, ytje, yt, wtje, ghs, jsr, bz, czy from " + table + " where " + key + "=?",
                                    {kNumber});
            QVERIFY2(q.next(), qPrintable(table));
            QCOMPARE(q.value(0).toString(), savedMode);
            QCOMPARE(Money::fromVariant(q.value(1)), MoneyValue("4004"));
            QCOMPARE(Money::fromVariant(q.value(2)), MoneyValue(refunded));
            QCOMPARE(Money::fromVariant(q.value(3)), MoneyValue(outstanding));
            QCOMPARE(q.value(4).toString(), QString("华为代理"));
            QCOMPARE(q.value(6).toString(), QString("质量问题"));
            QCOMPARE(q.value(7).toString(), QString("张三"));
        }
        QCOMPARE(TestWorld::count("ghsytk", "djlx='退货单' and kdrq='2026-01-20'"), qint64(1));
        QCOMPARE(TestWorld::count("thd", "thck='总店' and thrq='2026-01-20'"), qint64(1));
        // The refund record links the refund number to the return number and exists only when
        // something was refunded.
        QCOMPARE(TestWorld::count("ghsytkinfo", "tkid=? and djid=? and tkrq='2026-01-20' and ghs='华为代理'",
                                  {kRefundNumber, kNumber}),
                 qint64(record ? 1 : 0));
        if (record)
            QCOMPARE(money("select tkje from ghsytkinfo"), MoneyValue(refunded));
        // In the supplier's ledger row the return columns take the document's amounts, while yfje
        // keeps the 5425 from the seed stock-ins.
        QSqlQuery l = Sql::exec("select ytje, yt, wtje, yfje, lxr from ghsyfyt where ghs='华为代理'");
        QVERIFY(l.next());
        QCOMPARE(Money::fromVariant(l.value(0)), MoneyValue("4004"));
        QCOMPARE(Money::fromVariant(l.value(1)), MoneyValue(refunded));
        QCOMPARE(Money::fromVariant(l.value(2)), MoneyValue(outstanding));
        QCOMPARE(Money::fromVariant(l.value(3)), MoneyValue("5425"));   // the stock-in payable untouched
        // Both counters hold the number of the day's first document.
        QCOMPARE(TestWorld::scalar("select TH_Max from baseset").toLongLong(), qint64(202601200001));
        QCOMPARE(TestWorld::scalar("select TK_Max from baseset").toLongLong(), qint64(202601200001));
        QCOMPARE(r.nextNumber, QString("TH202601200002"));
        // no record on the day: the next proposal starts the day again (the counter moved on all the same)
        QCOMPARE(r.nextRefundNumber, QString(record ? "TK202601200002" : "TK202601200001"));
        VERIFY_BOOKS();
    }

    // A serial that is not in stock under this warehouse and supplier refuses the
    // whole save: nothing of it is written.
    void serialNotInStockRollsBack_data()
    {
        QTest::addColumn<QString>("serial");
        // One serial nobody has, and B01, which is in stock under 二级批发 rather than the document's
        // supplier.
        QTest::newRow("unknown") << "ZZ99";
        QTest::newRow("another supplier's") << "B01";
    }
    void serialNotInStockRollsBack()
    {
        QFETCH(QString, serial);
        TestWorld w;
        shop();
        // A01 would be returnable on its own, but the bad serial after it still refuses the whole
        // save.
        addReturnLines("A01\r\n" + serial);
        const qint64 journal = TestWorld::count("spzhd");
        const qint64 serials = TestWorld::count("spch");
        QVERIFY(!PurchaseReturnSave::SaveWithMessages(document()));
        QVERIFY2(w.messages.lastText().contains(serial) && w.messages.lastText().contains("库存中"),
                 qPrintable(w.messages.lastText()));
        QCOMPARE(TestWorld::count("spch"), serials);
        QCOMPARE(TestWorld::count("spzhd"), journal);
        // Phone stock is still the seeded 4.
        QCOMPARE(phoneStock(), qint64(4));
        QCOMPARE(TestWorld::count("thd") + TestWorld::count("ghsytk") + TestWorld::count("ghsytkinfo"), qint64(0));
        // The ledger has no return amount, which equals a default Money.
        QCOMPARE(money("select ytje from ghsyfyt where ghs='华为代理'"), Money());
        // The unsaved lines stay in place, so the user can correct them and save again.
        QCOMPARE(TestWorld::count("thinfo", "thid_bak=?", {kNumber + "TESTPC"}), qint64(2));
        // The return counter has not been advanced.
        QCOMPARE(TestWorld::scalar("select TH_Max from baseset").toLongLong(), qint64(0));
        VERIFY_BOOKS();
    }

    // Stock that is not there is never returned: the save refuses with a message
    // and leaves stock, journal and money as they were.
    void stockNotThereRefused_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("text");
        // Six cases against the five held; 二级批发, which holds no cases in 总店 at all; and a phone
        // line that has no serials.
        QTest::newRow("more than the row holds")
            << "华为代理" << "case" << qint64(6) << "商品：手机壳在仓库【总店】供货商【华为代理】的库存不足6！请检查。";
        QTest::newRow("no row of that supplier")
            << "二级批发" << "case" << qint64(1) << "商品：手机壳在仓库【总店】供货商【二级批发】的库存不足1！请检查。";
        QTest::newRow("a phone without its serials")
            << "华为代理" << "phone" << qint64(1) << "选取退货的手机串号数量与退货手机数量不相等！";
    }
    void stockNotThereRefused()
    {
        QFETCH(QString, supplier);
        QFETCH(QString, goods);
        QFETCH(qint64, quantity);
        QFETCH(QString, text);
        TestWorld w;
        shop();
        // Row counts and summed stock columns taken before and after the attempt, so any partial
        // write would show up.
        const auto snapshot = [] {
            QStringList s;
            for (const char* t : {"spch", "spzhd", "thd", "ghsytk", "ghsytkinfo"})
                s << QString::number(TestWorld::count(t));
            s << TestWorld::scalar("select group_concat(rksl) from sprkinfo").toString();
            s << TestWorld::scalar("select group_concat(kcsl) from kcxx").toString();
            s << TestWorld::scalar("select group_concat(ytje || '/' || yt) from ghsyfyt").toString();
            return s.join(u';');
        };
        const QString before = snapshot();
        // A single line at price 5 with no serials, whatever the goods.
        PurchaseReturnSave::AddUnsavedLine(kNumber, line(goods == "case" ? kCase : kPhone, "5", quantity));
        PurchaseReturnDocument d = document();
        d.supplier = supplier;

        QVERIFY(!PurchaseReturnSave::SaveWithMessages(d));
        QCOMPARE(w.messages.lastText(), text);
        QCOMPARE(snapshot(), before);
        // The one unsaved line is still there after the refusal.
        QCOMPARE(TestWorld::count("thinfo", "thid_bak=?", {kNumber + "TESTPC"}), qint64(1));
        VERIFY_BOOKS();
    }

    void savedNumbersAreRaisedUntilFree()
    {
        TestWorld w;
        shop();
        // Returns saved meanwhile on another computer; the second, on account, used
        // TK…0002 without a record.
        ShopBuilder::PurchaseReturn({line(kCase, "5", 1)}, {.partner = "华为代理", .computerName = "OTHERPC"});
        ShopBuilder::PurchaseReturn({line(kCase, "5", 1)},
                                    {.partner = "华为代理", .mode = PayOnAccount, .computerName = "OTHERPC"});
        // The unsaved lines still sit under kNumber, which is already taken; the save has to find
        // a free number itself.
        addReturnLines();
        PurchaseReturnResult r;
        QVERIFY(PurchaseReturnSave::SaveWithMessages(document(), &r));
        QCOMPARE(w.messages.lastText(), QStringLiteral("保存成功！如要查询请通过采购退货单管理查询。"));
        // The return number is raised past both taken numbers to 0003. The refund number only
        // skips numbers that have a record, so TK…0002, used by the on-account return without one,
        // is given again.
        QCOMPARE(r.number, QString("TH202601200003"));
        QCOMPARE(r.refundNumber, QString("TK202601200002"));
        QCOMPARE(TestWorld::count("thinfo", "thid='TH202601200003'"), qint64(2));
        QCOMPARE(TestWorld::count("ghsytkinfo", "tkid='TK202601200002' and djid='TH202601200003'"), qint64(1));
        // The counter follows the number actually saved.
        QCOMPARE(TestWorld::scalar("select TH_Max from baseset").toLongLong(), qint64(202601200003));
        VERIFY_BOOKS();
    }

    void completionChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Each row breaks one thing about an otherwise complete document and expects the matching
        // message.
        QTest::newRow("supplier") << "supplier" << "请选择供货商！";
        QTest::newRow("warehouse") << "warehouse" << "请选择退货仓库！";
        QTest::newRow("handler") << "handler" << "请选择经手人！";
        QTest::newRow("no lines") << "lines" << "还没有选择要退货的明细商品！";
        QTest::newRow("partial above total") << "partial" << "部分退款金额不能大于总应退金额！";
        // a01 added in lower case beside A01 counts as a duplicate; the message names it as typed.
        QTest::newRow("serial twice") << "twice" << "选择的退货商品中有重复串号：a01，请检查！";
    }
    void completionChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        TestWorld w;
        shop();
        PurchaseReturnDocument d = document();
        if (field != "lines")
            addReturnLines();
        // A supplier made only of spaces counts as none.
        if (field == "supplier") d.supplier = "  ";
        if (field == "warehouse") d.warehouse.clear();
        if (field == "handler") d.handler.clear();
        // One cent above the 4004 total.
        if (field == "partial") d.partial = MoneyValue("4004.01");
        if (field == "twice")
            PurchaseReturnSave::AddUnsavedLine(kNumber, line(kPhone, "1", 1, "a01"));
        const auto p = PurchaseReturnSave::Check(d);
        QVERIFY(p);
        QCOMPARE(p->text, message);
        // Only the too-large partial refund asks for the partial-refund entry to be opened again.
        QCOMPARE(p->reopenPartialPayment, field == "partial");
        // the save refuses the same document before writing anything (not the duplicate: stock does)
        if (field != "twice")
            QVERIFY_THROWS_EXCEPTION(DbError, PurchaseReturnSave::Save(d));
        // No header is written in any row.
        QCOMPARE(TestWorld::count("thd"), qint64(0));
        VERIFY_BOOKS();
    }

    // What may go back is the supplier's stock in the warehouse less the candidates
    // and the document's lines; the candidates become unsaved lines of the document.
    void selectionBoundsAndCopies()
    {
        TestWorld w;
        shop();
        // 华为代理 has goods in 总店 but none in 分店.
        QVERIFY(PurchaseReturnSelection::HasSupplierGoods("华为代理", "总店"));
        QVERIFY(!PurchaseReturnSelection::HasSupplierGoods("华为代理", "分店"));
        QCOMPARE(PurchaseReturnSelection::SerialsInStock(kPhone, "总店", "华为代理"), QStringList({"A01", "A02", "A03"}));
        // All three of 华为代理's phones in 总店 can still go back.
        QCOMPARE(PurchaseReturnSelection::StockLeft(kPhone, "华为代理", "总店", kNumber), qint64(3));

        // A line already on the document and a candidate each hold one phone, which leaves 3 − 1 −
        // 1 = 1.
        PurchaseReturnSave::AddUnsavedLine(kNumber, line(kPhone, "1800", 1, "A01"));
        PurchaseReturnSelection::AddCandidate(line(kPhone, "1800", 1, "A02"));
        QCOMPARE(PurchaseReturnSelection::StockLeft(kPhone, "华为代理", "总店", kNumber), qint64(1));
        QVERIFY(PurchaseReturnSelection::CheckAddLine(2, 1, 1, 2));
        QCOMPARE(PurchaseReturnSelection::CheckAddLine(2, 1, 1, 2)->text, QStringLiteral("退货数量不能大于库存数量！"));
        QCOMPARE(PurchaseReturnSelection::CheckAddLine(1, 1, 1, 0)->text, QStringLiteral("请选择要退货的手机串号！"));
        QVERIFY(!PurchaseReturnSelection::CheckAddLine(1, 1, 0, 0));   // goods without serials
        // the edit: lines of the same goods with the new quantity stay within the limit
        QCOMPARE(PurchaseReturnSelection::CheckEditLine("2", 3, 2, 1, 3, 1)->text,
                 QStringLiteral("本次退货数量与已退货数量之和不能大于库存数量！"));
        QVERIFY(!PurchaseReturnSelection::CheckEditLine("2", 3, 2, 1, 1, 1));

        PurchaseReturnSelection::AddCandidate(line(kCase, "5", 2));
        // Both candidates, the phone A02 and the cases, become lines, and the candidate list is
        // emptied.
        QCOMPARE(PurchaseReturnSelection::CopySelectedLines(kNumber), 2);
        QCOMPARE(PurchaseReturnSelection::CandidateCount(), qint64(0));
        const QList<PurchaseReturnLine> lines = PurchaseReturnSave::Lines(kNumber);
        // The earlier line A01 comes first, then the copied lines in the order they were added;
        // the cases come to 2 × 5 = 10.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1].ch, QString("A02"));
        QCOMPARE(lines[2].zje, MoneyValue("10"));
        QCOMPARE(TestWorld::count("thinfo", "thid=? and dj=5 and dw='个'", {kNumber}), qint64(1));

        // the search binds what was typed; a quote is just a character
        const auto search = PurchaseReturnSelection::GoodsSearch("mate'", "", "", "", "华为代理", "总店");
        QVERIFY(search);
        QCOMPARE(Sql::count("select count(*) from (" + search->sql + ")", search->params), qint64(0));
        // Part of the model and part of the colour are enough to find the phone.
        const auto found = PurchaseReturnSelection::GoodsSearch("", "AL00", "黑", "", "华为代理", "总店");
        QCOMPARE(Sql::count("select count(*) from (" + found->sql + ")", found->params), qint64(1));
        // A keyword made only of spaces gives no search at all.
        QVERIFY(!PurchaseReturnSelection::GoodsSearch(" ", "", "", "", "华为代理", "总店"));
        VERIFY_BOOKS();
    }

    // The window's unsaved lines and closing question are the shared ones.
    void unsavedLinesAndClosingQuestion()
    {
        TestWorld w;
        shop();
        addReturnLines();
        // A line under the same number from OTHERPC is left out of this computer's count and
        // total.
        PurchaseReturnSave::AddUnsavedLine(kNumber, line(kCase, "5", 1), "OTHERPC");
        const UnsavedLines lines(QStringLiteral("thinfo"));
        QCOMPARE(lines.closeQuestion(), QStringLiteral("当前采购退货单据还未保存，是否要保存？"));
        QCOMPARE(lines.count(kNumber), qint64(2));
        QCOMPARE(lines.total(kNumber), MoneyValue("4004"));

        // The answers are used in order: 取消 on the first close cancels it without saving, and Yes
        // on the second saves.
        w.messages.answers << Mb::IdCancel << Mb::IdYes;
        bool saved = false;
        auto save = [&] { saved = PurchaseReturnSave::SaveWithMessages(document()); return true; };
        QVERIFY(!ConfirmDraftOnClose(lines, kNumber, 2, save));
        QVERIFY(!saved);
        QCOMPARE(w.messages.shown.first().text, lines.closeQuestion());
        QVERIFY(ConfirmDraftOnClose(lines, kNumber, 2, save));
        QVERIFY(saved);
        QCOMPARE(TestWorld::count("thd"), qint64(1));
        // No on the next document removes only its lines of this computer
        PurchaseReturnSave::AddUnsavedLine("TH202601200002", line(kCase, "5", 1));
        w.messages.answers << Mb::IdNo;
        QVERIFY(ConfirmDraftOnClose(lines, "TH202601200002", 1, save));
        QCOMPARE(lines.count("TH202601200002"), qint64(0));
        // OTHERPC's line under kNumber survives both the save and the No.
        QCOMPARE(TestWorld::count("thinfo", "thid_bak=?", {kNumber + "OTHERPC"}), qint64(1));
        VERIFY_BOOKS();
    }

    void printedReturnHoldsCompanyLinesAndCapitals()
    {
        TestWorld w;
        w.login();
        shop();
        PurchaseReturnDocument d = document("挂帐", "1000");
        // With no lines the print is refused with its message.
        QCOMPARE(PurchaseReturnPrint::Check(d)->text, QStringLiteral("没有要打印的退货明细数据！"));
        addReturnLines();
        QVERIFY(!PurchaseReturnPrint::Check(d));

        Report rep(QStringLiteral("cgth"));
        QVERIFY(rep.isValid());
        const Money total = PurchaseReturnSave::Total(PurchaseReturnSave::Lines(kNumber));
        // The report gets the 4004 total; with 1000 refunded the outstanding memo reads 3004.00.
        PurchaseReturnPrint::FillReport(rep, d, total);
        // The document's unsaved lines are opened into DM->AQR1, which then becomes the report's
        // line data.
        UnsavedLines(QStringLiteral("thinfo")).open(DM->AQR1, kNumber);
        rep.setLines(DM->AQR1);
        QCOMPARE(rep.memoText("Meo_Hj"), AmountToChineseCapitals(MoneyValue("4004")));
        QCOMPARE(rep.memoText("Meo_wtje"), QStringLiteral("3004.00"));
        // The PDF goes to a temporary directory; its extracted text has to contain the header, the
        // lines, the amounts and the total in capitals.
        QTemporaryDir dir;
        const QString file = dir.filePath("cgth.pdf");
        QVERIFY(rep.toPdf(file));
        const QString text = pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        for (const QString& s : {QStringLiteral("采购退货单"), QStringLiteral("砚澜通讯器材店"), kNumber,
                                 QStringLiteral("华为代理"), QStringLiteral("总店"), QStringLiteral("挂帐"),
                                 QStringLiteral("华为Mate60"), QStringLiteral("手机壳"), QStringLiteral("A03"),
                                 QStringLiteral("1999.50"), QStringLiteral("4004.00"), QStringLiteral("1000.00"),
                                 QStringLiteral("李四"), AmountToChineseCapitals(MoneyValue("4004"))})
            QVERIFY2(text.contains(s), qPrintable(s));
        VERIFY_BOOKS();
    }

    // The partial-refund dialog: amounts over the total are refused, the
    // confirmation speaks of refunds, a Yes hands the amount back.
    void partialRefundDialog()
    {
        TestWorld w;
        // Opened on a total due of 4004 with nothing refunded yet, so both labels show 4004.00.
        Tfrmtuikuanbufen d(kNumber, MoneyValue("4004"), Money());
        QCOMPARE(d.windowTitle(), QStringLiteral("采购退货--供货商部分退款"));
        QCOMPARE(d.Lblyingtui->text(), QStringLiteral("4004.00"));
        QCOMPARE(d.Lblweitui->text(), QStringLiteral("4004.00"));
        // 5000 is more than is due: a message is shown, the edit goes back to 4004.00 and nothing
        // is confirmed.
        d.Edtbenci->setText("5000");
        d.BtnokClick();
        QCOMPARE(w.messages.lastText(), QStringLiteral("本次实退金额不得大于应退金额！"));
        QCOMPARE(d.Edtbenci->text(), QStringLiteral("4004.00"));   // set back to the amount due as shown
        QVERIFY(!d.Confirmed);
        d.Edtbenci->setText("1000");
        // The outstanding label follows the edit: 4004 − 1000 = 3004.00.
        QCOMPARE(d.Lblweitui->text(), QStringLiteral("3004.00"));
        // The Yes is queued before the click so that it answers the confirmation question.
        w.messages.answers << Mb::IdYes;
        d.BtnokClick();
        QCOMPARE(w.messages.lastText(), QStringLiteral("应退金额【4004.00】元，本次实退〖1000.00〗元，还有〖3004.00〗元未退，是否确认？"));
        QVERIFY(d.Confirmed);
        QCOMPARE(d.Amount, MoneyValue("1000"));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestPurchaseReturn)
#include "tst_purchasereturn.moc"
