#include "DocumentNumbers.h"
#include "Sql.h"
#include "TestSupport.h"
#include <QtTest>

namespace {
const QDate kDay(2026, 1, 20);
void addStockIn(const QString& number) { TestWorld::exec("insert into rkd (rkid) values (?)", {number}); }
qint64 counter(const QString& column)
{
    return TestWorld::scalar("select " + column + " from baseset").toLongLong();
}
}

class TestDocumentNumbers : public QObject {
    Q_OBJECT
private slots:
    void proposal_data()
    {
        QTest::addColumn<QStringList>("stored");   // rkd numbers present
        QTest::addColumn<qint64>("rkMax");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of the day, whatever the counter")
            << QStringList{"RK202601190003"} << qint64(202601190003) << "RK202601200001";
        QTest::newRow("counter plus one") << QStringList{"RK202601200007"} << qint64(202601200007)
                                          << "RK202601200008";
        QTest::newRow("the counter leads once the day has numbers")
            << QStringList{"RK202601200001"} << qint64(202601200041) << "RK202601200042";
        QTest::newRow("empty counter") << QStringList{"RK202601200001"} << qint64(0) << "RK1";
        QTest::newRow("sequence carries into the date")
            << QStringList{"RK202601209999"} << qint64(202601209999) << "RK202601210000";
        QTest::newRow("next day's numbers are not counted")
            << QStringList{"RK202601210001"} << qint64(202601210001) << "RK202601200001";
        // a counter left behind its table (an older program set it back) never
        // proposes a stored number: the window would show another document's lines
        QTest::newRow("a stored number is passed over")
            << QStringList{"RK202601200001", "RK202601200002", "RK202601200003"} << qint64(202601200001)
            << "RK202601200004";
    }
    void proposal()
    {
        QFETCH(QStringList, stored);
        QFETCH(qint64, rkMax);
        QFETCH(QString, expected);
        TestWorld w;
        for (const QString& n : stored)
            addStockIn(n);
        TestWorld::exec("update baseset set RK_Max=?", {rkMax});
        QCOMPARE(NextDocumentNumber("RK", "rkd", "rkid", kDay), expected);
    }

    void threeLetterPrefix()
    {
        TestWorld w;
        QCOMPARE(NextDocumentNumber("GJB", "ghsjbd", "jbid", kDay), QString("GJB202601200001"));
        TestWorld::exec("insert into ghsjbd (jbid) values ('GJB202601200001')");
        TestWorld::exec("update baseset set GJB_Max=202601200001");
        QCOMPARE(NextDocumentNumber("GJB", "ghsjbd", "jbid", kDay), QString("GJB202601200002"));
    }

    // FK numbers the supplier and the customer payments as one series: a number
    // of either table is taken for both, in the proposal and in the save's test.
    void sharedPaymentCounter_data()
    {
        QTest::addColumn<QString>("stored");   // the table that holds today's first payment
        QTest::addColumn<QString>("other");
        QTest::newRow("supplier paid first") << "ghsyfkinfo" << "khyfkinfo";
        QTest::newRow("customer paid first") << "khyfkinfo" << "ghsyfkinfo";
    }
    void sharedPaymentCounter()
    {
        QFETCH(QString, stored);
        QFETCH(QString, other);
        TestWorld w;
        TestWorld::exec("insert into " + stored + " (fkid) values ('FK202601200001')");
        CommitDocumentNumber("FK", "FK202601200001");
        QCOMPARE(NextDocumentNumber("FK", stored, "fkid", kDay), QString("FK202601200002"));
        QCOMPARE(NextDocumentNumber("FK", other, "fkid", kDay), QString("FK202601200002"));
        QCOMPARE(FreeDocumentNumber("FK", other, "fkid", "FK202601200001"), QString("FK202601200002"));
        // a proposal drawn before the other table took the number moves past it
        TestWorld::exec("insert into " + other + " (fkid) values ('FK202601200002')");
        QCOMPARE(FreeDocumentNumber("FK", stored, "fkid", "FK202601200002"), QString("FK202601200003"));
        QCOMPARE(NextDocumentNumber("FK", stored, "fkid", kDay), QString("FK202601200003"));
    }

    void takenNumberRaisedUntilFree()
    {
        TestWorld w;
        QCOMPARE(FreeDocumentNumber("RK", "rkd", "rkid", "RK202601200001"), QString("RK202601200001"));
        addStockIn("RK202601200001");
        addStockIn("RK202601200002");
        addStockIn("RK202601200003");
        QCOMPARE(FreeDocumentNumber("RK", "rkd", "rkid", "RK202601200001"), QString("RK202601200004"));
        // the key refuses a second row with a number in any case
        QVERIFY_THROWS_EXCEPTION(DbError, addStockIn("rk202601200002"));
    }

    // Counters hold whole numbers and only move forward: a number of an earlier
    // day (a document dated back) leaves them where the later numbers put them.
    void countersOnlyMoveForward()
    {
        TestWorld w;
        CommitDocumentNumbers("RK", "RK202601209999", "FK", "FK202601200004");
        QCOMPARE(counter("RK_Max"), qint64(202601209999));
        QCOMPARE(counter("FK_Max"), qint64(202601200004));
        addStockIn("RK202601209999");
        addStockIn("RK202601190001");
        CommitDocumentNumber("RK", "RK202601190001");
        CommitDocumentNumbers("RK", "RK202601190002", "FK", "FK202601190001");
        QCOMPARE(counter("RK_Max"), qint64(202601209999));
        QCOMPARE(counter("FK_Max"), qint64(202601200004));
        QCOMPARE(NextDocumentNumber("RK", "rkd", "rkid", kDay), QString("RK202601210000"));
        CommitDocumentNumbers("RK", "RK202601210000", "FK", "FK202601200005");
        QCOMPARE(counter("RK_Max"), qint64(202601210000));
        QCOMPARE(counter("FK_Max"), qint64(202601200005));
    }

    void unknownKindRefused()
    {
        TestWorld w;
        QVERIFY_THROWS_EXCEPTION(DbError, NextDocumentNumber("RK", "rkd; drop table rkd", "rkid", kDay));
        QVERIFY_THROWS_EXCEPTION(DbError, NextDocumentNumber("RK", "xsd", "xsid", kDay));
        QVERIFY_THROWS_EXCEPTION(DbError, CommitDocumentNumber("ZZ", "ZZ202601200001"));
        QCOMPARE(TestWorld::count("rkd"), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestDocumentNumbers)
#include "tst_documentnumbers.moc"
