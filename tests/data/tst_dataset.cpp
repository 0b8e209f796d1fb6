#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QSignalSpy>
#include <QtTest>

// A dataset that reads its first rows only: the others come in behind them, as
// insertions the grids follow, and whatever walks the rows gets every one.
class TestDataset : public QObject {
    Q_OBJECT
private slots:
    void readsOnInParts()
    {
        TestWorld w;
        for (int i = 1; i <= 7; ++i)
            TestWorld::exec("insert into ckxx (ckmc) values (?)", {QStringLiteral("仓库%1").arg(i)});
        TADOQuery* q = DM->AQRTemp;
        q->setSQL("select ckmc from ckxx order by ckmc");
        q->OpenFirst(3);
        QCOMPARE(q->RecordCount(), 3);
        QVERIFY(q->CanFetchMore());
        QSignalSpy inserted(q, &QAbstractItemModel::rowsInserted);
        QCOMPARE(q->FetchMore(2), 2);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 3);
        QCOMPARE(inserted[0][2].toInt(), 4);

        // Walking the rows reads on past what was read.
        QStringList walked;
        for (q->First(); !q->Eof(); q->Next())
            walked << q->FieldByName("ckmc").toString();
        QCOMPARE(walked.size(), 7);
        QCOMPARE(walked.last(), QStringLiteral("仓库7"));
        QVERIFY(!q->CanFetchMore());

        // Closed halfway, nothing is left to read; the next statement reads whole.
        q->OpenFirst(2);
        q->Close();
        QVERIFY(!q->CanFetchMore());
        QCOMPARE(q->FetchMore(5), 0);
        q->Open();
        QCOMPARE(q->RecordCount(), 7);
        q->OpenFirst(1);
        q->FetchAll();
        QCOMPARE(q->RecordCount(), 7);
        QCOMPARE(q->Value(6, "ckmc").toString(), QStringLiteral("仓库7"));
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
