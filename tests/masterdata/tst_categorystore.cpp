/*
 * Tests for the category store. Each test starts a fresh TestWorld whose category table already
 * holds the two fixed rows, the root (id 1) and the accessories class (id 2), so the first added
 * category gets id 3. The helpers build a category record from money strings and insert goods rows
 * straight into kcxx. The tests then check ids, parents, name uniqueness, pattern matching,
 * refusals and batch commission updates through the store's calls.
 */
#include "CategoryStore.h"
#include "Sql.h"
#include "TestSupport.h"
#include <QtTest>

namespace {
// Builds a category with the given name and rates read as MoneyValue from text. The code "X" is
// the same for every record, so no test can tell two categories apart by their code.
CategoryRecord cat(const QString& name, const QString& gdtc = "0", const QString& sjtc = "0", const QString& lrtc = "0")
{
    CategoryRecord r;
    r.lb_name = name;
    r.pyjm = "X";
    r.gdtc = MoneyValue(gdtc);
    r.sjtc = MoneyValue(sjtc);
    r.lrtc = MoneyValue(lrtc);
    return r;
}
// Inserts a goods row in category lbid with the given sale rate, a fixed amount of 0.5 and a
// profit rate of 2.0. A later test can check that a batch update changed or kept these values.
void goods(const QString& pp, int lbid, const QString& sjtc = "1")
{
    TestWorld::exec("insert into kcxx (pp, lbid, sjtc, gdtc, lrtc) values (?,?,?,?,?)", {pp, lbid, sjtc.toDouble(), 0.5, 2.0});
}
double goodsValue(const QString& pp, const QString& column)
{
    return TestWorld::scalar("select " + column + " from kcxx where pp=?", {pp}).toDouble();
}
}

class TestCategoryStore : public QObject {
    Q_OBJECT
private slots:
    void addPlacesUnderParentWithNextId()
    {
        TestWorld w;
        QCOMPARE(CategoryStore::add(CategoryStore::RootName, cat("手机", "5", "1.5", "10")), 3);
        QCOMPARE(CategoryStore::add(CategoryStore::AccessoriesName, cat("电池")), 4);
        QCOMPARE(CategoryStore::add("手机", cat("智能机")), 5);
        // An empty parent name puts the category under the root, so it shows among the top-level
        // names after the accessories class.
        QCOMPARE(CategoryStore::add(QString(), cat("其他")), 6);   // nothing selected: under the root
        QCOMPARE(CategoryStore::byName("手机")->pid, 1);
        QCOMPARE(CategoryStore::byName("电池")->pid, 2);
        QCOMPARE(CategoryStore::byName("智能机")->pid, 3);
        QCOMPARE(CategoryStore::byName("其他")->pid, 1);
        QCOMPARE(CategoryStore::byName("手机")->sjtc.text(), QString("1.5"));
        QCOMPARE(CategoryStore::byName("手机")->gdtc.text(), QString("5"));
        QCOMPARE(CategoryStore::topLevelNames(), QStringList({"配件类", "手机", "其他"}));
        QCOMPARE(CategoryStore::childNames(2), QStringList({"电池"}));
        // The two fixed rows are never offered as goods categories: only the four added rows come
        // back, in the order they were added.
        QCOMPARE(CategoryStore::goodsCategoryNames(), QStringList({"手机", "电池", "智能机", "其他"}));
    }

    // The next id is the largest id plus one. Deleting B (4) makes 3 the largest, so C gets 4
    // again; deleting A (3) leaves 4 as the largest, so D gets 5 and 3 stays unused.
    void idOfDeletedLargestIsReused()
    {
        TestWorld w;
        CategoryStore::add(CategoryStore::RootName, cat("A"));   // 3
        CategoryStore::add(CategoryStore::RootName, cat("B"));   // 4
        CategoryStore::remove("B");
        QCOMPARE(CategoryStore::add(CategoryStore::RootName, cat("C")), 4);
        CategoryStore::remove("A");                              // not the largest: a gap stays
        QCOMPARE(CategoryStore::add(CategoryStore::RootName, cat("D")), 5);
    }

    void nameIsUniqueAndOddCharactersWork()
    {
        TestWorld w;
        const QString odd = QStringLiteral("O'Neil 100%_配件（全角）");
        CategoryStore::add(CategoryStore::RootName, cat(odd));
        QVERIFY(CategoryStore::nameTaken(odd));
        // Names are compared after trimming, and the second argument names the category being
        // changed, so it does not count as taken.
        QVERIFY(CategoryStore::nameTaken("  " + odd + " "));
        QVERIFY(!CategoryStore::nameTaken(odd, odd));           // a modification keeping its name
        QVERIFY(!CategoryStore::nameTaken("O'Neil 100"));
        // the unique index also refuses a duplicate that slips past the count
        QVERIFY_THROWS_EXCEPTION(DbError, CategoryStore::add(CategoryStore::RootName, cat(odd)));
        // Three rows: the two fixed ones and the odd name. The refused duplicate left nothing
        // behind.
        QCOMPARE(TestWorld::count("splb"), 3);
        // like-patterns in typed text are literal
        QCOMPARE(CategoryStore::recognise("%_")->lb_name, odd);
        // "0_" would match "00" or "0%" in the odd name if "_" were a wildcard; as a literal it
        // matches nothing.
        QVERIFY(!CategoryStore::recognise("0_"));
        QVERIFY(!CategoryStore::recognise("所有"));             // fixed rows are never recognised for goods
        QCOMPARE(CategoryStore::findForTree("所有"), QString("所有类别"));
    }

    void modifyKeepsGoodsAndTheirRates()
    {
        TestWorld w;
        CategoryStore::add(CategoryStore::RootName, cat("手机", "1", "1", "1"));
        CategoryStore::add(CategoryStore::RootName, cat("电脑"));
        goods("N73", 3, "7");
        CategoryStore::modify("手机", cat("移动电话", "9", "9", "9"));
        QCOMPARE(CategoryStore::byId(3)->lb_name, QString("移动电话"));
        QCOMPARE(CategoryStore::byId(3)->sjtc.text(), QString("9"));
        QCOMPARE(CategoryStore::byId(3)->pid, 1);
        // Renaming changes only the category row. The goods keep their lbid and their own sale
        // rate (7), not the new default 9.
        QCOMPARE(goodsValue("N73", "lbid"), 3.0);
        QCOMPARE(goodsValue("N73", "sjtc"), 7.0);
        QVERIFY(CategoryStore::nameTaken("电脑", "移动电话"));     // renaming onto another is refused
        QVERIFY(CategoryStore::modifyRefusal("所有类别"));
        QVERIFY(CategoryStore::modifyRefusal("配件类"));
        QVERIFY(!CategoryStore::modifyRefusal("移动电话"));
    }

    void deleteGuards_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");   // refusal before the question
        QTest::addColumn<bool>("goods");       // refusal after it
        // The refusals shown before the question cover the fixed rows and a category with
        // children; holdsGoods is checked only after the question. Only 智能机 holds goods, N73 with
        // lbid 4.
        QTest::newRow("root") << "所有类别" << "【所有类别】为系统默认类别，不能被删除！" << false;
        QTest::newRow("accessories") << "配件类" << "【配件类】为系统默认类别，不能被删除！" << false;
        QTest::newRow("with children") << "手机" << "所删除的类别下还有子类别，不能被删除！" << false;
        QTest::newRow("holding goods") << "智能机" << "" << true;
        QTest::newRow("empty leaf") << "电池" << "" << false;
    }
    void deleteGuards()
    {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(bool, goods);
        TestWorld w;
        CategoryStore::add(CategoryStore::RootName, cat("手机"));     // 3
        CategoryStore::add("手机", cat("智能机"));                    // 4
        CategoryStore::add(CategoryStore::AccessoriesName, cat("电池")); // 5
        ::goods("N73", 4);
        auto refusal = CategoryStore::deleteRefusal(name);
        QCOMPARE(refusal ? refusal->text : QString(), before);
        if (refusal)
            QCOMPARE(refusal->flags, Mb::Ok | Mb::IconError);
        QCOMPARE(CategoryStore::holdsGoods(name), goods);
    }

    void batchCommissionReachesOnlyTheCategorysOwnGoods()
    {
        TestWorld w;
        CategoryStore::add(CategoryStore::RootName, cat("手机", "1", "1", "1"));   // 3
        CategoryStore::add("手机", cat("智能机"));                                 // 4
        CategoryStore::add(CategoryStore::RootName, cat("电脑"));                  // 5
        goods("N73", 3);
        goods("N95", 3);
        goods("iPhone", 4);
        goods("ThinkPad", 5);
        // The arguments are in the order sale rate, profit rate, fixed amount, as the checks below
        // show. The result 2 counts N73 and N95 only. iPhone sits in the child category 4 and is
        // not reached, so the update does not go down into children.
        QCOMPARE(CategoryStore::setGoodsCommission(3, MoneyValue("2.5"), MoneyValue("3"), MoneyValue("10")), 2);
        for (const char* pp : {"N73", "N95"}) {
            QCOMPARE(goodsValue(pp, "sjtc"), 2.5);
            QCOMPARE(goodsValue(pp, "lrtc"), 3.0);
            QCOMPARE(goodsValue(pp, "gdtc"), 10.0);
        }
        for (const char* pp : {"iPhone", "ThinkPad"}) {
            QCOMPARE(goodsValue(pp, "sjtc"), 1.0);
            QCOMPARE(goodsValue(pp, "gdtc"), 0.5);
        }
        QCOMPARE(CategoryStore::byId(3)->sjtc.text(), QString("1"));    // defaults unchanged
    }
};

QTEST_GUILESS_MAIN(TestCategoryStore)
#include "tst_categorystore.moc"
