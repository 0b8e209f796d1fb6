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

    // FK numbers two tables on one counter; each proposal and each free test sees its own table only.
    void sharedPaymentCounter()
    {
        TestWorld w;
        TestWorld::exec("insert into ghsyfkinfo (fkid) values ('FK202601200001')");
        TestWorld::exec("update baseset set FK_Max=202601200001");
        QCOMPARE(NextDocumentNumber("FK", "ghsyfkinfo", "fkid", kDay), QString("FK202601200002"));
        QCOMPARE(NextDocumentNumber("FK", "khyfkinfo", "fkid", kDay), QString("FK202601200001"));
        QCOMPARE(FreeDocumentNumber("FK", "khyfkinfo", "fkid", "FK202601200001"), QString("FK202601200001"));
        CommitDocumentNumber("FK", "FK202601200001");
        QCOMPARE(counter("FK_Max"), qint64(202601200001));
        // the customer side now has a number of the day: it follows the shared counter
        TestWorld::exec("insert into khyfkinfo (fkid) values ('FK202601200001')");
        QCOMPARE(NextDocumentNumber("FK", "khyfkinfo", "fkid", kDay), QString("FK202601200002"));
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

    void commitSetsCountersAsWholeNumbers()
    {
        TestWorld w;
        CommitDocumentNumbers("RK", "RK202612319999", "FK", "FK202612310004");
        QCOMPARE(counter("RK_Max"), qint64(202612319999));
        QCOMPARE(counter("FK_Max"), qint64(202612310004));
        // a counter set back to an earlier day is followed by that day's proposals
        addStockIn("RK202601200001");
        CommitDocumentNumber("RK", "RK202601200001");
        QCOMPARE(NextDocumentNumber("RK", "rkd", "rkid", kDay), QString("RK202601200002"));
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
