#include "NewGoodsStockIn.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "StockTables.h"
#include "TestSupport.h"
#include "UnsavedLines.h"
#include "yldata.h"
#include <QtTest>

// The goods selection's candidates, line checks and copy into the document, and
// the new-goods save, against a fresh database.
namespace {
const QString kNumber = QStringLiteral("RK202601200001");
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};

StockInLine candidate(const QString& name, const QString& price, qint64 qty, const QString& serials = {})
{
    StockInLine l;
    l.goods = {name, QStringLiteral("X1"), QStringLiteral("黑色")};
    l.dw = QStringLiteral("台");
    l.jhj = MoneyValue(price);
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    return l;
}

void shop()
{
    // The root (1) and the accessories (2) come with every database.
    TestWorld::exec("insert into splb (id, lb_name, pyjm, pid, gdtc, sjtc, lrtc) values (3,'手机','sj',1,5,1.5,10)");
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, lbid, pyjm) values (?,?,?,'台','深圳',3,'HWMATE60')",
                    {kPhone.spmc, kPhone.xhgg, kPhone.ys});
    TestWorld::exec("insert into kcxx (pp, xh, ys, lbid, pyjm) values ('百分之100%充电器','5V','白色',2,'BFZ')");
    StockTables::AddSerial(kPhone, {}, QStringLiteral("IMEI-IN-STOCK"), "2026-01-19", "总店", "华为代理");
}

NewGoodsEntry newGoods(const QString& name, const QString& category, const QString& price, qint64 qty,
                       const QString& memo = {})
{
    NewGoodsEntry e;
    e.goods.pp = name;
    e.goods.xh = QStringLiteral("A1");
    e.goods.ys = QStringLiteral("蓝色");
    e.goods.dw = QStringLiteral("台");
    e.category = category;
    e.price = MoneyValue(price);
    e.quantity = qty;
    e.serialMemo = memo;
    return e;
}
}

class TestStockInSelection : public QObject {
    Q_OBJECT

private slots:
    void lineChecks_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::newRow("accessory, no serials") << "" << qint64(5) << "";
        QTest::newRow("scanner's trailing Enter") << "A1\r\nB1\r\n" << qint64(2) << "";
        QTest::newRow("blank line") << "A1\n\nB1" << qint64(3) << "手机串号栏内第“2”行夹带有空格！";
        QTest::newRow("line of blanks") << "A1\n   " << qint64(2) << "手机串号栏内第“2”行夹带有空格！";
        QTest::newRow("count differs") << "A1\nB1\nC1" << qint64(2) << "手机串号数量与进货数量不相等！";
        QTest::newRow("typed twice") << "A1\nB1\nA1" << qint64(3) << "输入的有重复串号：A1，请检查！";
        QTest::newRow("twice, other case") << "ab7\nAB7" << qint64(2) << "输入的有重复串号：AB7，请检查！";
        QTest::newRow("already in stock") << "N1\n imei-in-stock " << qint64(2)
                                          << "串号：imei-in-stock与数据库中已有串号重复！请检查。";
        QTest::newRow("in stock, typed in full width") << "ＩＭＥＩ－ＩＮ－ＳＴＯＣＫ" << qint64(1)
                                                       << "串号：IMEI-IN-STOCK与数据库中已有串号重复！请检查。";
        QTest::newRow("twice, other width") << "Ａb7\nab7" << qint64(2) << "输入的有重复串号：ab7，请检查！";
    }
    void lineChecks()
    {
        QFETCH(QString, memo);
        QFETCH(qint64, quantity);
        QFETCH(QString, message);
        TestWorld w;
        shop();
        const auto p = StockInSelection::CheckLine(memo, quantity);
        QCOMPARE(p ? p->text : QString(), message);
        if (p) {
            QCOMPARE(p->title, QStringLiteral("提示"));
            QCOMPARE(p->flags, 64);
        }
    }

    void memoGivesQuantityAndStoredText()
    {
        QCOMPARE(StockInSelection::QuantityFromMemo(QStringLiteral("A\nB\nC\n")), qint64(3));
        QCOMPARE(StockInSelection::QuantityFromMemo(QStringLiteral("\n")), qint64(1));
        QCOMPARE(StockInSelection::SerialText(QStringLiteral(" A \nB\n")), QStringLiteral("A\r\nB"));
        // Serials typed in full width are kept in their ordinary forms.
        QCOMPARE(StockInSelection::SerialText(QStringLiteral("ＳＮ－０１ｂ\n８６０１２３　")),
                 QStringLiteral("SN-01b\r\n860123"));
        QCOMPARE(LineAmount(MoneyValue("12.345"), 3), MoneyValue("37.04"));
    }

    void goodsSearchBindsTypedText()
    {
        TestWorld w;
        shop();
        auto rows = [](const BoundSql& b) {
            QSqlQuery q = Sql::exec(b.sql, b.params);
            QStringList names;
            while (q.next())
                names << q.value(QStringLiteral("pp")).toString();
            return names;
        };
        QCOMPARE(rows(StockInSelection::GoodsSearch({}, {}, {}, {})).size(), 2);
        QCOMPARE(rows(StockInSelection::GoodsSearch("100%", {}, {}, {})), QStringList{"百分之100%充电器"});
        QCOMPARE(rows(StockInSelection::GoodsSearch("0%", {}, {}, {})), QStringList{"百分之100%充电器"});
        QCOMPARE(rows(StockInSelection::GoodsSearch("' or 1=1 --", {}, {}, {})), QStringList{});
        QCOMPARE(rows(StockInSelection::GoodsSearch({}, "mate", "手机", "aln")), QStringList{kPhone.spmc});
        QCOMPARE(rows(StockInSelection::GoodsSearch({}, {}, "没有这个类别", {})), QStringList{});
        QCOMPARE(StockInSelection::RecogniseCategory("sj"), QStringLiteral("手机"));
        QCOMPARE(StockInSelection::RecogniseCategory("pjl"), QString());   // accessories are not offered
        QCOMPARE(StockInSelection::CategoryNames(), QStringList{"手机"});
    }

    void candidatesBecomeUnsavedLinesOfThisComputer()
    {
        TestWorld w;
        shop();
        StockInSelection::AddCandidate(candidate("甲", "1000", 2, "A1\r\nB1"));
        const qint64 second = StockInSelection::AddCandidate(candidate("乙", "5.5", 1));
        StockInSelection::UpdateCandidate(second, MoneyValue("5.5"), 10, {});
        QVERIFY(!StockInSelection::CheckCandidates());
        // A serial on two candidates is refused at OK.
        const qint64 third = StockInSelection::AddCandidate(candidate("丙", "1", 1, "b1"));
        const auto p = StockInSelection::CheckCandidates();
        QVERIFY(p);
        QCOMPARE(p->text, QStringLiteral("选择的入库商品中有重复串号：b1，请检查！"));
        StockInSelection::DeleteCandidate(third);

        QCOMPARE(StockInSelection::CopySelectedLines(kNumber), 2);
        QCOMPARE(StockInSelection::CandidateCount(), qint64(0));
        const QList<StockInLine> lines = StockInSave::Lines(kNumber, "TESTPC");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].goods.spmc, QStringLiteral("甲"));
        QCOMPARE(lines[0].ch, QStringLiteral("A1\r\nB1"));
        QCOMPARE(lines[1].zje, MoneyValue("55"));
        QCOMPARE(TestWorld::count("rkinfo", "rkid=? and rkid_bak=?", {kNumber, kNumber + "TESTPC"}), qint64(2));
        QVERIFY(StockInSave::Lines(kNumber, "OTHERPC").isEmpty());

        // Editing and deleting touch only this computer's unsaved lines.
        StockInSave::AddUnsavedLine(kNumber, candidate("丁", "1", 1), "OTHERPC");
        const qint64 other = TestWorld::scalar("select ID from rkinfo where rkid_bak=?", {kNumber + "OTHERPC"}).toLongLong();
        StockInSelection::DeleteDocumentLine(kNumber, other);
        StockInSelection::UpdateDocumentLine(kNumber, other, MoneyValue("9"), 9, {});
        QCOMPARE(StockInSave::Lines(kNumber, "OTHERPC").value(0).sl, qint64(1));
        StockInSelection::UpdateDocumentLine(kNumber, lines[1].id, MoneyValue("2.5"), 4, "Q1\r\nQ2\r\nQ3\r\nQ4");
        QCOMPARE(StockInSave::Lines(kNumber).value(1).zje, MoneyValue("10"));
        StockInSelection::DeleteDocumentLine(kNumber, lines[0].id);
        QCOMPARE(StockInSave::Lines(kNumber).size(), 1);
    }

    void purchaseHistoryNarrowsBySupplier()
    {
        TestWorld w;
        shop();
        for (const char* s : {"华为代理", "二级批发"}) {
            JournalRow j;
            j.bj = "rk";
            j.goods = kPhone;
            j.ghs = QString::fromUtf8(s);
            j.sl = 1;
            StockTables::AddJournalRow(j);
        }
        auto count = [](const BoundSql& b) {
            QSqlQuery q = Sql::exec(b.sql, b.params);
            int n = 0;
            while (q.next())
                ++n;
            return n;
        };
        QVERIFY(StockInSelection::HasPurchaseHistory(kPhone));
        QVERIFY(!StockInSelection::HasPurchaseHistory({"其他", "", ""}));
        QCOMPARE(count(StockInSelection::PurchaseHistory(kPhone)), 2);
        QCOMPARE(count(StockInSelection::PurchaseHistory(kPhone, "批发")), 1);
    }

    void newGoodsChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("message");
        QTest::newRow("serials against quantity") << "新机" << "手机" << qint64(3) << "S1\nS2"
                                                  << "手机串号数量与进货数量不相等！";
        QTest::newRow("serial in stock") << "新机" << "手机" << qint64(1) << "IMEI-IN-STOCK"
                                         << "串号：IMEI-IN-STOCK与数据库中已有串号重复！请检查。";
        QTest::newRow("no name") << " " << "手机" << qint64(1) << "" << "商品名称不能为空！";
        QTest::newRow("no category") << "新机" << "" << qint64(1) << "" << "所属类别不能为空！";
        QTest::newRow("unknown category") << "新机" << "平板" << qint64(1) << "" << "所填写的商品类别名称不存在！";
        QTest::newRow("name taken, other model") << kPhone.spmc << "手机" << qint64(1) << ""
                                                  << "该商品名称信息已存在！请重新输入。";
    }
    void newGoodsChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(qint64, quantity);
        QFETCH(QString, memo);
        QFETCH(QString, message);
        TestWorld w;
        shop();
        const NewGoodsEntry e = newGoods(name, category, "1", quantity, memo);
        const auto p = NewGoodsStockIn::Check(e);
        QVERIFY(p);
        QCOMPARE(p->text, message);
        QVERIFY_THROWS_EXCEPTION(DbError, NewGoodsStockIn::Save(kNumber, e));
        QCOMPARE(TestWorld::count("kcxx"), qint64(2));
        QCOMPARE(TestWorld::count("rkinfo"), qint64(0));
    }

    void newGoodsSavesTheRowAndItsFirstLine()
    {
        TestWorld w;
        shop();
        NewGoodsEntry e = newGoods(" 荣耀X50 ", "手机", "5.5", 10);
        e.goods.jj = MoneyValue("5.5");
        e.goods.gdtc = MoneyValue("5");
        NewGoodsStockIn::Save(kNumber, e);
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp='荣耀X50'").toInt(), 0);
        QCOMPARE(TestWorld::scalar("select lbid from kcxx where pp='荣耀X50'").toInt(), 3);
        const QList<StockInLine> lines = StockInSave::Lines(kNumber);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].goods.spmc, QStringLiteral("荣耀X50"));
        QCOMPARE(lines[0].sl, qint64(10));
        QCOMPARE(lines[0].zje, MoneyValue("55"));

        // A failing line write leaves no goods row behind.
        TestWorld::exec("create trigger no_lines before insert on rkinfo begin select raise(abort, '明细表被锁定'); end");
        QVERIFY_THROWS_EXCEPTION(DbError, NewGoodsStockIn::Save(kNumber, newGoods("荣耀X60", "手机", "1", 1)));
        QCOMPARE(TestWorld::count("kcxx", "pp='荣耀X60'"), qint64(0));
    }
};

QTEST_MAIN(TestStockInSelection)
#include "tst_stockinselection.moc"
