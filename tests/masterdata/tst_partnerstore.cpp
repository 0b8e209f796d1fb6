/*
 * Checks PartnerStore for both customers and suppliers, running each test once per kind through
 * the shared kinds_data rows. It covers save validation and adding, the guards that refuse to
 * delete a partner with business, and renaming that carries the new name into the journal. Every
 * test first builds a fresh TestWorld, so the store works on an empty database that the test fills
 * with its own add calls and SQL fixtures.
 */
#include "PartnerStore.h"
#include "Sql.h"
#include "TestSupport.h"
#include <QtTest>

Q_DECLARE_METATYPE(PartnerStore::Kind)

class TestPartnerStore : public QObject {
    Q_OBJECT
private slots:
    // Supplies the kind column to every test whose _data slot forwards here, so each runs once for
    // customers and once for suppliers.
    void kinds_data()
    {
        QTest::addColumn<PartnerStore::Kind>("kind");
        QTest::newRow("customer") << PartnerStore::Customer;
        QTest::newRow("supplier") << PartnerStore::Supplier;
    }

    void saveChecksAndAdd_data() { kinds_data(); }
    void saveChecksAndAdd()
    {
        QFETCH(PartnerStore::Kind, kind);
        TestWorld w;
        PartnerStore s(kind);
        const QString noun = s.noun();
        // The name mixes an apostrophe, a percent sign and a full-width underscore, so both
        // quoting and pattern matching of names are exercised.
        const QString odd = QStringLiteral("O'Hara 100%＿商行");
        QCOMPARE(s.checkSave("  ")->text, "请填写" + noun + "名称信息！");
        QVERIFY(!s.checkSave(odd));
        // The padding around the name and the contact is stored trimmed, as the lookup by the bare
        // name below shows.
        s.add({" " + odd + " ", "OH", " 张三 ", "1", "2", "3", "路"});
        QCOMPARE(TestWorld::scalar("select lxr from " + s.table() + " where " + s.keyColumn() + "=?", {odd}).toString(), QString("张三"));
        // Trailing spaces do not make a new name: the check compares trimmed text, so this hits
        // the row just added.
        auto dup = s.checkSave(odd + "  ");
        QVERIFY(dup);
        QCOMPARE(dup->text, noun + "名称重复，请检查！");
        QCOMPARE(dup->flags, Mb::Ok | Mb::IconError);
        // Passing the current name as the second argument lets a record keep its own name while
        // being modified.
        QVERIFY(!s.checkSave(odd, odd));     // modify keeping the name
        QCOMPARE(s.addedText(odd), noun + "〖" + odd + "〗信息录入成功！");
    }

    void deleteGuards_data()
    {
        QTest::addColumn<PartnerStore::Kind>("kind");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("blocked");
        // Each fixture adds one row that references the partner; the journal and the protection
        // lists block deletion, while a repair order alone does not.
        QTest::newRow("customer free") << PartnerStore::Customer << "" << false;
        QTest::newRow("customer in journal") << PartnerStore::Customer << "insert into spzhd (bj, kh) values ('xs', ?)" << true;
        QTest::newRow("customer in protection list") << PartnerStore::Customer << "insert into khjbfldtemp (djid, khmc) values ('KJB1', ?)" << true;
        QTest::newRow("customer only in repairs") << PartnerStore::Customer << "insert into wxd (wxdh, kh) values ('WX1', ?)" << false;
        QTest::newRow("supplier free") << PartnerStore::Supplier << "" << false;
        QTest::newRow("supplier in journal") << PartnerStore::Supplier << "insert into spzhd (bj, ghs) values ('rk', ?)" << true;
        QTest::newRow("supplier in protection list") << PartnerStore::Supplier << "insert into ghsjbfldtemp (djid, ghsmc) values ('GJB1', ?)" << true;
    }
    void deleteGuards()
    {
        QFETCH(PartnerStore::Kind, kind);
        QFETCH(QString, fixture);
        QFETCH(bool, blocked);
        TestWorld w;
        PartnerStore s(kind);
        const QString name = QStringLiteral("王'记");
        s.add({name, {}, {}, {}, {}, {}, {}});
        s.add({"别家", {}, {}, {}, {}, {}, {}});
        if (!fixture.isEmpty())
            TestWorld::exec(fixture, {name});
        QCOMPARE(s.hasBusiness(name), blocked);
        QVERIFY(!s.hasBusiness("别家"));
        // The refusal text depends only on the kind, not on whether this partner is blocked.
        QCOMPARE(s.deleteRefusedText(), "该" + s.noun() + "已产生过业务，暂时不能删除！");
        // remove deletes the named row even when hasBusiness is true; of the two rows added, only
        // the other one remains.
        s.remove(name);
        QCOMPARE(TestWorld::count(s.table()), 1);
    }

    void renameCarriesIntoDocuments_data() { kinds_data(); }
    void renameCarriesIntoDocuments()
    {
        QFETCH(PartnerStore::Kind, kind);
        TestWorld w;
        PartnerStore s(kind);
        const QString column = kind == PartnerStore::Customer ? "kh" : "ghs";
        s.add({"老张", {}, {}, {}, {}, {}, {}});
        s.add({"老李", {}, {}, {}, {}, {}, {}});
        // One journal row per partner, so the rename can be seen to touch only the row of the old
        // name.
        TestWorld::exec("insert into spzhd (bj, " + column + ") values ('x', '老张')");
        TestWorld::exec("insert into spzhd (bj, " + column + ") values ('x', '老李')");
        // Both the name and the contact change, and the journal column of the old name must follow
        // the new name.
        s.modify("老张", {"张记％商行", "ZJ", "张三", "138", "", "6222", ""});
        QCOMPARE(TestWorld::count(s.table(), s.keyColumn() + "='张记％商行' and lxr='张三'"), 1);
        QCOMPARE(TestWorld::count("spzhd", column + "='张记％商行'"), 1);
        QCOMPARE(TestWorld::count("spzhd", column + "='老李'"), 1);
        // Renaming onto another partner's name is refused before anything is written;
        // should it slip past, the key of the table refuses it and nothing changes.
        QVERIFY(s.checkSave("老李", "张记％商行"));
        QVERIFY_THROWS_EXCEPTION(DbError, s.modify("张记％商行", {"老李", {}, {}, {}, {}, {}, {}}));
        // After the refused modify, the journal row still holds the current name, so the journal
        // copy did not change on its own.
        QCOMPARE(TestWorld::count("spzhd", column + "='张记％商行'"), 1);
    }
};

QTEST_GUILESS_MAIN(TestPartnerStore)
#include "tst_partnerstore.moc"
