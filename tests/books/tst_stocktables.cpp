#include "Sql.h"
#include "StockTables.h"
#include "TestSupport.h"
#include "TextUtil.h"
#include <QtTest>

class TestStockTables : public QObject {
    Q_OBJECT
private slots:
    // The serials of a document are looked up against stock in batches; the
    // answer is the first of the document's serials in stock, as it spells it.
    void firstSerialInStock()
    {
        TestWorld w;
        const GoodsKey phone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
        StockTables::AddSerial(phone, {}, QStringLiteral("IMEI-075"), "2026-01-20", "总店", "华为代理");
        StockTables::AddSerial(phone, {}, QStringLiteral("IMEI-110"), "2026-01-20", "总店", "华为代理");
        QStringList serials;
        for (int i = 0; i < 120; ++i)
            serials << QStringLiteral("imei-%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(StockTables::FirstSerialInStock(serials), QStringLiteral("imei-075"));
        QCOMPARE(StockTables::FirstSerialInStock(serials.mid(76)), QStringLiteral("imei-110"));
        QCOMPARE(StockTables::FirstSerialInStock(serials.mid(0, 75)), QString());
        QCOMPARE(StockTables::FirstSerialInStock({}), QString());
    }

    // Goods of a document are asked at once whether they carry serials: each
    // answer stands at its goods' place, over more goods than one statement
    // takes, and goods compare as the tables compare them (without regard to case).
    void carrySerialsInTheGoodsOrder()
    {
        TestWorld w;
        const auto goods = [](int i) {
            return GoodsKey{QStringLiteral("Goods%1").arg(i), QStringLiteral("X"), QStringLiteral("黑色")};
        };
        StockTables::AddSerial(goods(7), {}, QStringLiteral("S7"), "2026-01-20", "总店", "华为代理");
        StockTables::AddSerial(goods(64), {}, QStringLiteral("S64"), "2026-01-20", "分店", "华为代理");
        Sql::run("insert into spzhd (bj, djh, spmc, xhgg, ys, sl, ch) values ('rk', 'RK1', ?, 'X', '黑色', 1, 'S90')",
                 {goods(90).spmc});
        Sql::run("insert into spzhd (bj, djh, spmc, xhgg, ys, sl, ch) values ('rk', 'RK1', ?, 'X', '黑色', 1, '')",
                 {goods(91).spmc});
        QList<GoodsKey> asked;
        QList<bool> expected;
        for (int i = 0; i < 120; ++i) {
            GoodsKey g = goods(i);
            if (i == 64)
                g.spmc = g.spmc.toUpper();
            asked << g;
            expected << (i == 7 || i == 64 || i == 90);
        }
        asked << goods(7);
        expected << true;
        QCOMPARE(StockTables::CarrySerials(asked), expected);
        for (int i : {7, 64, 90, 91, 120})
            QCOMPARE(StockTables::CarriesSerials(asked[i]), expected[i]);
        QCOMPARE(StockTables::CarrySerials({}), QList<bool>());
    }

    // A serial names the same phone whatever case or width a scanner or an input
    // method in full-width mode typed it in: it comes in narrowed, and it is found
    // in stock also under the spelling an earlier entry kept, whole or in part.
    void sameSerialWhateverCaseOrWidth_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entered");
        QTest::newRow("lower case") << "SN-075A" << "sn-075a" << "sn-075a";
        QTest::newRow("full width") << "SN-075A" << "ＳＮ－０７５Ａ" << "SN-075A";
        QTest::newRow("full-width lower case, a full-width blank") << "SN-075A" << "ｓｎ－０７５ａ　" << "sn-075a";
        QTest::newRow("kept in full width, typed narrow") << "ＳＮ－０７５Ａ" << "sn-075a" << "sn-075a";
        QTest::newRow("kept in full-width lower case") << "ｓｎ－０７５ａ" << "SN-075A" << "SN-075A";
        QTest::newRow("digits kept in full width") << "８６０１２３" << "860123" << "860123";
        QTest::newRow("Greek, other case") << "ΑΒ-1" << "αβ-1" << "αβ-1";
        QTest::newRow("Cyrillic, other case and width") << "ЖК１" << " жк1" << "жк1";
    }
    void sameSerialWhateverCaseOrWidth()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, entered);
        TestWorld w;
        const GoodsKey phone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
        StockTables::AddSerial(phone, {}, stored, "2026-01-20", "总店", "华为代理");

        QCOMPARE(StockTables::EnteredSerial(typed), entered);
        QVERIFY(SameSerial(stored, typed));
        QVERIFY(!SameSerial(stored, typed + u'1'));
        QVERIFY(StockTables::SerialInStock(typed));
        QCOMPARE(StockTables::FirstSerialInStock({QStringLiteral("SN-999"), typed}), typed);
        QVERIFY_THROWS_EXCEPTION(DbError, StockTables::AddSerial(phone, {}, typed, "2026-01-21", "分店", "华为代理"));
        QCOMPARE(TestWorld::count("spch"), qint64(1));
    }

    // The database keys a serial as the books do: its indexes of serials and
    // every look-up through them hold to the same rule.
    void theDatabaseKeysSerialsAsTheBooks_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::newRow("accent") << "É1";
        QTest::newRow("full width, blanks around") << "　ＡＢＣ１ ";
        QTest::newRow("final sigma") << "ΣΑΣ-σας";
        QTest::newRow("sharp s") << "STRAßE1";
        QTest::newRow("Chinese") << "串号一";
        QTest::newRow("empty") << "";
        QTest::newRow("ASCII, blanks and control characters around") << "\x7F\t SN-075A \x01";
        QTest::newRow("ASCII, control characters inside") << "SN\r\n075A";
        QTest::newRow("accent after its letter, invisible characters") << "\uFEFFE\u03011\u200B";
        QStringList forty;
        for (int i = 0; i < 40; ++i)
            forty << QStringLiteral("SN%1").arg(860001000000000 + i);
        QTest::newRow("a line's forty serials") << StockTables::JoinSerials(forty);
        QTest::newRow("a line's forty serials, one accented") << StockTables::JoinSerials(forty) + "\r\nÉ1";
    }
    void theDatabaseKeysSerialsAsTheBooks()
    {
        QFETCH(QString, serial);
        TestWorld w;
        const QString key = SerialKey(serial);
        QCOMPARE(Sql::scalar("select serial_key(?)", {serial}).toString(), key);
        QVERIFY(Sql::scalar("select serial_key(null)").isNull());
        // A part of a serial, found by its key.
        const QString part = key.mid(key.size() / 3, qMax<qsizetype>(1, key.size() / 3));
        QCOMPARE(Sql::scalar("select serial_key_contains(?, ?)", {serial, part}).toInt(), 1);
        QCOMPARE(Sql::scalar("select serial_key_contains(?, ?)", {serial, part + u'~'}).toInt(), 0);
        QVERIFY(Sql::scalar("select serial_key_contains(null, ?)", {part}).isNull());
    }

    // Case folds one character to one: ß and SS are two serials, and both go into stock.
    void sharpSAndDoubleSAreTwoSerials()
    {
        TestWorld w;
        const GoodsKey phone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
        StockTables::AddSerial(phone, {}, QStringLiteral("STRASSE1"), "2026-01-20", "总店", "华为代理");
        QVERIFY(!StockTables::SerialInStock(QStringLiteral("straße1")));
        StockTables::AddSerial(phone, {}, QStringLiteral("STRAßE1"), "2026-01-20", "总店", "华为代理");
        QCOMPARE(TestWorld::count("spch"), qint64(2));
    }

    // A search for part of a serial finds it narrowed or as typed: what came in
    // narrowed whatever was typed, and what an earlier entry kept in full width
    // when it is typed so again.
    void partOfASerialWhateverCaseOrWidth_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("lower case") << "SN-075A" << "n-075a";
        QTest::newRow("full width") << "SN-075A" << "Ｎ－０７５";
        QTest::newRow("kept in full width, typed so") << "ＳＮ－０７５Ａ" << "Ｎ－０７５";
        QTest::newRow("a wildcard typed is a character") << "SN_07%" << "_07%";
    }
    void partOfASerialWhateverCaseOrWidth()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        TestWorld w;
        const GoodsKey phone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
        StockTables::AddSerial(phone, {}, stored, "2026-01-20", "总店", "华为代理");
        StockTables::AddSerial(phone, {}, QStringLiteral("SNX0750"), "2026-01-20", "总店", "华为代理");
        const QString sql = QStringLiteral("select group_concat(ch) from spch where ") +
                            StockTables::SerialPartCondition(QStringLiteral("ch"));
        QCOMPARE(Sql::scalar(sql, StockTables::SerialPartValues(typed)).toString(), stored);
    }
};

QTEST_GUILESS_MAIN(TestStockTables)
#include "tst_stocktables.moc"
