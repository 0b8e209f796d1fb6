/*
 * Exercises GoodsStore's save checks, add, modify, journal-use test and stock-alert query against
 * a fresh TestWorld database in each slot. Goods rows are seeded through phone() and spzhd rows
 * through journal(), then the store is called and the tables are read back with TestWorld::count
 * and scalar. The modify slot also runs applyModify inside DM->Transaction and throws, to show
 * that the kcxx row and the renamed spzhd rows are rolled back together. Each data-driven slot
 * pairs its _data table with a test that fetches the same columns by name.
 */
#include "CategoryStore.h"
#include "GoodsStore.h"
#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QtTest>

namespace {
// Builds a complete goods record that varies only by its pp value, so several goods can be added
// that differ by name alone; lbid is fixed at 3 and the prices are given as text.
GoodsRecord phone(const QString& pp = "诺基亚N73")
{
    GoodsRecord g;
    g.pp = pp;
    g.xh = "N73";
    g.ys = "黑色";
    g.dw = "台";
    g.cd = "芬兰";
    g.lbid = 3;
    g.jj = MoneyValue("1500");
    g.sj = MoneyValue("1999.5");
    return g;
}
// Inserts one 'rk' spzhd row naming the given goods triple; modify rewrites rows like these and
// usedInJournal looks for them.
void journal(const QString& spmc, const QString& xhgg, const QString& ys)
{
    TestWorld::exec("insert into spzhd (bj, djh, spmc, xhgg, ys, dw, cd) values ('rk','RK1',?,?,?,'台','芬兰')", {spmc, xhgg, ys});
}
}

class TestGoodsStore : public QObject {
    Q_OBJECT
private slots:
    // Blank-only name or category is refused, as are an unknown category and a name already held
    // by other goods (after trimming " 诺基亚N73 ").
    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "  " << "手机" << QString() << "商品名称不能为空！" << "Edtspmc";
        QTest::newRow("no category") << "新机" << " " << QString() << "所属类别不能为空！" << "Edtlb";
        QTest::newRow("unknown category") << "新机" << "平板" << QString() << "所填写的商品类别名称不存在！" << "Edtlb";
        QTest::newRow("name taken on add") << " 诺基亚N73 " << "手机" << QString() << "该商品名称信息已存在！请重新输入。" << "Edtspmc";
        QTest::newRow("name taken on modify") << "摩托V3" << "手机" << "诺基亚N73" << "该商品名称信息已存在！请重新输入。" << "Edtspmc";
        QTest::newRow("own name kept") << "诺基亚N73" << "手机" << "诺基亚N73" << "" << "";
        QTest::newRow("fixed category typed by hand") << "新机" << "配件类" << QString() << "" << "";
        QTest::newRow("fine") << "新机" << "手机" << QString() << "" << "";
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, oldName);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        TestWorld w;
        // One category and two goods are added so that the taken-name rows have a name to clash
        // with.
        CategoryStore::add(CategoryStore::RootName, CategoryRecord{0, "手机", "SJ", 0, {}, {}, {}});
        GoodsStore::add(phone());
        GoodsStore::add(phone("摩托V3"));
        // Starting at -1 lets the last compare show whether checkSave wrote the category id.
        int lbid = -1;
        // A null result means the values pass; otherwise the problem carries the message text and
        // the name of the widget to focus, compared as empty strings when null.
        auto p = GoodsStore::checkSave(name, category, oldName, &lbid);
        QCOMPARE(p ? p->text : QString(), text);
        QCOMPARE(p ? p->focus : QString(), focus);
        // On success the out-parameter must hold the id that CategoryStore finds for the typed
        // category name.
        if (!p)
            QCOMPARE(lbid, CategoryStore::byName(category)->id);
    }

    void addStoresTrimmedWithZeroStock()
    {
        TestWorld w;
        // Surrounding blanks, a quote, a percent sign and a full-width underscore check that the
        // name is trimmed and then stored and looked up literally.
        GoodsRecord g = phone("  O'Brien 50%＿机 ");
        g.bz = " 备注 ";
        g.kcsl = 99;   // never written by the entry dialog
        GoodsStore::add(g);
        auto r = GoodsStore::byName("O'Brien 50%＿机");
        QVERIFY(r);
        QCOMPARE(r->pp, QString("O'Brien 50%＿机"));
        QCOMPARE(r->bz, QString("备注"));
        // kcsl is written as 0 whatever the record held, bxsj comes back as 12 although phone()
        // never sets it, and sj keeps its text "1999.5" without reformatting.
        QCOMPARE(r->kcsl, 0);
        QCOMPARE(r->bxsj, 12);
        QCOMPARE(r->sj.text(), QString("1999.5"));
    }

    void modifyCarriesRenameInTheSameTransaction()
    {
        TestWorld w;
        GoodsStore::add(phone());
        // Stock and cost price are set directly, so the modify can be shown to leave them alone.
        TestWorld::exec("update kcxx set kcsl=5, cbj=1400 where pp='诺基亚N73'");
        journal("诺基亚N73", "N73", "黑色");
        // A journal row for different goods must come through the rename untouched.
        journal("诺基亚N95", "N95", "黑色");
        GoodsRecord g = phone("诺基亚N73i");
        g.ys = "银色";
        g.dw = "部";
        // The old key is the name, model and colour triple; the journal row matching it takes the
        // new name, colour and unit together.
        GoodsStore::modify({"诺基亚N73", "N73", "黑色"}, g);
        QCOMPARE(TestWorld::count("spzhd", "spmc='诺基亚N73i' and ys='银色' and dw='部'"), 1);
        QCOMPARE(TestWorld::count("spzhd", "spmc='诺基亚N95'"), 1);
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp='诺基亚N73i'").toInt(), 5);   // stock untouched
        QCOMPARE(TestWorld::scalar("select cbj from kcxx where pp='诺基亚N73i'").toDouble(), 1400.0);

        // A failure after the cascade rolls the row and the documents back together.
        GoodsRecord h = phone("诺基亚N73j");
        // Inside the outer transaction the cascade is already visible; the thrown DbError must
        // leave Transaction, and afterwards both tables still show the previous name.
        QVERIFY_THROWS_EXCEPTION(DbError, DM->Transaction([&] {
            GoodsStore::applyModify({"诺基亚N73i", "N73", "银色"}, h);
            QCOMPARE(TestWorld::count("spzhd", "spmc='诺基亚N73j'"), 1);
            throw DbError("磁盘已满");
        }));
        QCOMPARE(TestWorld::count("kcxx", "pp='诺基亚N73i'"), 1);
        QCOMPARE(TestWorld::count("spzhd", "spmc='诺基亚N73i'"), 1);
    }

    void deleteGuardByJournal()
    {
        TestWorld w;
        GoodsStore::add(phone());
        // The match is on the whole triple: the same name and model with another colour (117) does
        // not count as used.
        QVERIFY(!GoodsStore::usedInJournal({"诺基亚N73", "N73", "黑色"}));
        journal("诺基亚N73", "N73", "黑色");
        QVERIFY(GoodsStore::usedInJournal({"诺基亚N73", "N73", "黑色"}));
        QVERIFY(!GoodsStore::usedInJournal({"诺基亚N73", "N73", "白色"}));
    }

    // Every row follows one rule: listed when stock >= upper or stock <= lower. For example 7,0,0
    // is listed because 7 >= 0, and 7,8,0 is not because 7 < 8 and 7 > 0.
    void alertListing_data()
    {
        QTest::addColumn<int>("stock");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::addColumn<bool>("listed");
        QTest::newRow("upper reached") << 5 << 5 << 0 << true;
        QTest::newRow("between") << 3 << 10 << 2 << false;
        QTest::newRow("lower reached") << 2 << 10 << 2 << true;
        QTest::newRow("below lower") << 1 << 10 << 2 << true;
        QTest::newRow("new goods, no stock") << 0 << 0 << 0 << true;
        QTest::newRow("new goods, some stock") << 7 << 0 << 0 << true;
        QTest::newRow("upper above stock") << 7 << 8 << 0 << false;
    }
    void alertListing()
    {
        QFETCH(int, stock);
        QFETCH(int, upper);
        QFETCH(int, lower);
        QFETCH(bool, listed);
        TestWorld w;
        GoodsStore::add(phone());
        TestWorld::exec("update kcxx set kcsl=?", {stock});
        GoodsStore::setLimits("诺基亚N73", upper, lower);
        // alertSelect returns SQL text, which is counted as a subquery; with a single goods row
        // the count is 1 exactly when the row is listed.
        QCOMPARE(Sql::count("select count(*) from (" + GoodsStore::alertSelect() + ")") == 1, listed);
        // setLimits must also store both limits in the kcsx and kcxx columns as given.
        QCOMPARE(TestWorld::scalar("select kcsx from kcxx").toInt(), upper);
        QCOMPARE(TestWorld::scalar("select kcxx from kcxx").toInt(), lower);
    }
};

// No widgets are built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestGoodsStore)
#include "tst_goodsstore.moc"
