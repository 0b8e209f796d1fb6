#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

class TestSql : public QObject {
    Q_OBJECT
private slots:
    // A kept statement is bound afresh on every call: no value of an earlier
    // call leaks into the next, and one text stays one statement.
    void keptStatementsTakeNewValues()
    {
        TestWorld w;
        const QString insert = QStringLiteral("insert into ckxx (ckmc, fzr) values (?, ?)");
        const QString read = QStringLiteral("select fzr from ckxx where ckmc = ?");
        const int before = Sql::keptStatements();
        for (int i = 0; i < 50; ++i)
            QCOMPARE(Sql::run(insert, {QStringLiteral("仓库%1").arg(i), QStringLiteral("人%1").arg(i)}), 1);
        QCOMPARE(Sql::scalar(read, {QStringLiteral("仓库7")}).toString(), QStringLiteral("人7"));
        QCOMPARE(Sql::scalar(read, {QStringLiteral("仓库42")}).toString(), QStringLiteral("人42"));
        QVERIFY(!Sql::scalar(read, {QStringLiteral("无")}).isValid());
        QCOMPARE(Sql::row("select ckmc, fzr from ckxx where ckmc = ?", {QStringLiteral("仓库3")}),
                 QVariantList({QStringLiteral("仓库3"), QStringLiteral("人3")}));
        QVERIFY(Sql::row("select ckmc, fzr from ckxx where ckmc = ?", {QStringLiteral("无")}).isEmpty());
        const QString some = QStringLiteral("select fzr from ckxx where ckmc in (?, ?) order by fzr");
        QCOMPARE(Sql::rows(some, {QStringLiteral("仓库1"), QStringLiteral("仓库2")}),
                 QList<QVariantList>({{QStringLiteral("人1")}, {QStringLiteral("人2")}}));
        QCOMPARE(Sql::rows(some, {QStringLiteral("仓库9"), QStringLiteral("无")}),
                 QList<QVariantList>({{QStringLiteral("人9")}}));
        QCOMPARE(Sql::keptStatements(), before + 4);

        // a refused statement reports the database's reason and stays usable
        QVERIFY_THROWS_EXCEPTION(DbError, Sql::run(insert, {QStringLiteral("仓库1"), QStringLiteral("重复")}));
        QCOMPARE(Sql::run(insert, {QStringLiteral("仓库50"), QStringLiteral("人50")}), 1);
        QCOMPARE(Sql::count("select count(*) from ckxx"), qint64(51));
    }

    // Kept statements are bound, run and read through SQLite itself: every kind
    // of value goes in and comes back as through Qt's driver (a null text as
    // NULL, whole numbers as qint64, blobs as bytes), and a value of a kind
    // bound otherwise (a date, an unsigned 64-bit number) still goes the driver's way.
    void keptStatementsBindAndReadAsTheDriver_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QStringLiteral("华为 Mate60 \"黑\" Ｓ１"));
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("no value") << QVariant();
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("int") << QVariant(-7);
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("whole number") << QVariant(qint64(-12345678901));
        QTest::newRow("unsigned") << QVariant(4000000000u);
        QTest::newRow("unsigned 64-bit") << QVariant(quint64(5));
        QTest::newRow("money") << QVariant(12.3456);
        QTest::newRow("bytes") << QVariant(QByteArray("a\0b", 3));
        QTest::newRow("empty bytes") << QVariant(QByteArray(""));
        QTest::newRow("date") << QVariant(QDate(2026, 1, 19));
    }
    void keptStatementsBindAndReadAsTheDriver()
    {
        QFETCH(QVariant, value);
        TestWorld w;
        const QString sql = QStringLiteral("select ?, typeof(?)");
        QSqlQuery driver = Sql::exec(sql, {value, value});
        QVERIFY(driver.next());
        const QVariantList kept = Sql::row(sql, {value, value});
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept[0].metaType(), driver.value(0).metaType());
        QCOMPARE(kept[0].isNull(), driver.value(0).isNull());
        QCOMPARE(kept[0], driver.value(0));
        QCOMPARE(kept[1], driver.value(1));
        // and stored in a table, then read from it
        Sql::run("create temp table v (x)");
        QCOMPARE(Sql::run("insert into v (x) values (?)", {value}), 1);
        QSqlQuery stored = Sql::exec("select x, typeof(x) from v");
        QVERIFY(stored.next());
        QCOMPARE(Sql::row("select x, typeof(x) from v"), QVariantList({stored.value(0), stored.value(1)}));
    }

    // A statement the database refuses says so in the words the driver uses,
    // whether it was run kept or prepared afresh; a wrong number of values is refused too.
    void keptStatementsRefuseInTheDriversWords()
    {
        TestWorld w;
        Sql::run("insert into ckxx (ckmc) values ('总店')");
        const QString insert = QStringLiteral("insert into ckxx (ckmc) values (?)");
        QString driver, kept;
        try {
            Sql::exec(insert, {QStringLiteral("总店")});
        } catch (const DbError& e) {
            driver = e.message();
        }
        try {
            Sql::run(insert, {QStringLiteral("总店")});
        } catch (const DbError& e) {
            kept = e.message();
        }
        QVERIFY(driver.contains(QStringLiteral("UNIQUE")));
        QCOMPARE(kept, driver);
        QVERIFY_THROWS_EXCEPTION(DbError, Sql::run(insert, {QStringLiteral("分店"), QStringLiteral("多余")}));
        QCOMPARE(Sql::count("select count(*) from ckxx"), qint64(1));
    }

    // A select that stopped after its first row holds no read open: the file
    // can be compacted and a transaction committed right after it.
    void unreadRowsHoldNothingOpen()
    {
        TestWorld w;
        for (int i = 0; i < 20; ++i)
            Sql::run("insert into ckxx (ckmc) values (?)", {QString::number(i)});
        QVERIFY(Sql::exists("select ckmc from ckxx"));
        QCOMPARE(Sql::row("select ckmc from ckxx order by ckmc").size(), 1);
        QCOMPARE(Sql::scalar("select ckmc from ckxx order by ckmc").toString(), QStringLiteral("0"));
        Sql::exec("VACUUM");
        DM->Transaction([] { Sql::run("delete from ckxx where ckmc = ?", {QStringLiteral("0")}); });
        QCOMPARE(Sql::count("select count(*) from ckxx"), qint64(19));
    }

    // Statements kept from before a connection closed are never used on the
    // reopened one, whether the data module closed it or someone else did.
    void keptStatementsSurviveReopening()
    {
        TestWorld w;
        const QString read = QStringLiteral("select count(*) from ckxx where ckmc <> ?");
        Sql::run("insert into ckxx (ckmc) values ('总店')");
        QCOMPARE(Sql::count(read, {QStringLiteral("无")}), qint64(1));

        DM->ADOC1.Disconnect();
        DM->ADOC1.Connect();
        QCOMPARE(Sql::count(read, {QStringLiteral("无")}), qint64(1));

        {
            QSqlDatabase db = QSqlDatabase::database(Sql::Main, false);
            db.close();
            QVERIFY(db.open());
        }
        Sql::run("insert into ckxx (ckmc) values ('分店')");
        QCOMPARE(Sql::count(read, {QStringLiteral("无")}), qint64(2));
    }

    // Rows handed over as one JSON value come back out of json_each as they
    // went in: texts with quotes, backslashes, line breaks and CJK, whole numbers.
    void jsonRowsComeBackAsTheyWent()
    {
        TestWorld w;
        const QList<QVariantList> rows{{QStringLiteral("华为\"Mate\"\\60"), qint64(3)},
                                       {QStringLiteral("S01\r\nS02\t"), qint64(-12345678901)},
                                       {QString(), 0}};
        const QList<QVariantList> back =
            Sql::rows("select value ->> 0, value ->> 1, typeof(value ->> 1) from json_each(?) order by key",
                      {Sql::jsonRows(rows)});
        QCOMPARE(back.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(back[i][0].toString(), rows[i][0].toString());
            QCOMPARE(back[i][1].toLongLong(), rows[i][1].toLongLong());
            QCOMPARE(back[i][2].toString(), QStringLiteral("integer"));
        }
        QCOMPARE(Sql::count("select count(*) from json_each(?)", {Sql::jsonRows({})}), qint64(0));
    }

    // A stamp stays while nothing is written, reads and a transaction that wrote
    // nothing included, and moves with a row this connection changes, with
    // another connection's commit, and with the connection opened again.
    void writeStampsMoveWithEveryWrite()
    {
        TestWorld w;
        Sql::run("insert into ckxx (ckmc) values ('总店')");
        const Sql::WriteStamp first = Sql::writeStamp();
        QCOMPARE(Sql::count("select count(*) from ckxx"), qint64(1));
        QVERIFY(Sql::writeStamp() == first);
        DM->Transaction([&] { QVERIFY(Sql::writeStamp() == first); });

        Sql::run("update ckxx set fzr = ? where ckmc = '无'", {QStringLiteral("张三")});   // no row changed
        QVERIFY(Sql::writeStamp() == first);
        Sql::run("update ckxx set fzr = ?", {QStringLiteral("张三")});
        const Sql::WriteStamp own = Sql::writeStamp();
        QVERIFY(!(own == first));

        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(DM->ADOC1.FileName());
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("insert into ckxx (ckmc) values ('分店')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        const Sql::WriteStamp others = Sql::writeStamp();
        QVERIFY(!(others == own));

        DM->ADOC1.Disconnect();
        DM->ADOC1.Connect();
        const Sql::WriteStamp reopened = Sql::writeStamp();
        QVERIFY(!(reopened == others));
        {
            QSqlDatabase db = QSqlDatabase::database(Sql::Main, false);
            db.close();
            QVERIFY(db.open());
        }
        QVERIFY(!(Sql::writeStamp() == reopened));
    }
};

QTEST_GUILESS_MAIN(TestSql)
#include "tst_sql.moc"
