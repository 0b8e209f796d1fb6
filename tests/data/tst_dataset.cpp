#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <sqlite3.h>

namespace {
// i from 1 to n, with a text, an amount and, every seventh row, an empty value.
QString numbered(int n)
{
    return QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                          "select i, '行' || i as t, i * 0.25 as amount, case when i % 7 = 0 then null else i end as gap "
                          "from n")
        .arg(n);
}

// The bytes of database pages the main connection keeps in its cache.
int cachedPageBytes()
{
    const QVariant h = QSqlDatabase::database(Sql::Main, false).driver()->handle();
    int used = 0, highest = 0;
    sqlite3_db_status(*static_cast<sqlite3* const*>(h.constData()), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used;
}
}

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

    // The rows are kept in a compact form of their own; every value comes back
    // as the same QVariant (type and value) the database driver gives, also
    // after the grid's copy of a row was changed.
    void keepsEveryValueAsTheDriverGivesIt()
    {
        TestWorld w;
        TestWorld::exec("create table kinds (a, b, c, d, e)");
        const QVariantList rows[] = {
            {qlonglong(-9223372036854775807LL - 1), 0.1, QStringLiteral("华为 Mate60 Pro（12+512）"), QVariant(),
             QByteArray("\0\xff", 2)},
            {qlonglong(0), -1e300, QStringLiteral(""), QStringLiteral("x"), QByteArray()},
            {qlonglong(300), 1999.5, QString(2000, u'串'), 7.0, QStringLiteral("0012")},
        };
        for (const QVariantList& r : rows)
            TestWorld::exec("insert into kinds values (?, ?, ?, ?, ?)", r);
        const QString sql = QStringLiteral("select a, b, c, d, e, a * 2 as twice, null as empty from kinds order by rowid");
        QList<QVariantList> driver;
        QSqlQuery bare(QSqlDatabase::database(Sql::Main, false));
        QVERIFY2(bare.exec(sql), qPrintable(bare.lastError().text()));
        while (bare.next()) {
            QVariantList r;
            for (int i = 0; i < bare.record().count(); ++i)
                r << bare.value(i);
            driver << r;
        }
        QCOMPARE(driver.size(), 3);
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL(sql);
        auto same = [&](int row, int col, const QVariant& expected) {
            const QVariant got = q.data(q.index(row, col));
            if (got.typeId() != expected.typeId() || got != expected || got.isNull() != expected.isNull())
                qWarning() << row << col << got << expected;
            return got.typeId() == expected.typeId() && got == expected && got.isNull() == expected.isNull();
        };
        for (int first : {-1, 1}) {
            first < 0 ? q.Open() : q.OpenFirst(first);
            q.FetchAll();
            QCOMPARE(q.RecordCount(), 3);
            QCOMPARE(q.FieldNames(), (QStringList{"a", "b", "c", "d", "e", "twice", "empty"}));
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 7; ++c)
                    QVERIFY(same(r, c, driver[r][c]));
        }

        // The grid's copy: a changed value of any type, the others unchanged;
        // a removed row takes its values with it.
        q.SetValue(1, "c", QStringLiteral("改过的名称"));
        q.SetValue(1, "d", int(42));
        q.SetValue(0, "b", QVariant());
        QVERIFY(same(1, 2, QStringLiteral("改过的名称")));
        QVERIFY(same(1, 3, int(42)));
        QVERIFY(same(0, 1, QVariant()));
        for (int c : {0, 1, 4, 5, 6})
            QVERIFY(same(1, c, driver[1][c]));
        q.RemoveRow(0);
        QCOMPARE(q.RecordCount(), 2);
        QVERIFY(same(0, 2, QStringLiteral("改过的名称")));
        QVERIFY(same(1, 2, driver[2][2]));
    }

    // A list for a grid shows its first screen at once and reads the rest while
    // the program is idle; whatever needs every row reads it to its end, and a
    // list closed or read again stops reading.
    void readsTheRestWhileIdle()
    {
        TestWorld w;
        TADOQuery* q = DM->AQRTemp;
        q->setSQL(numbered(20000));
        QSignalSpy resets(q, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(q, &QAbstractItemModel::rowsInserted);
        q->OpenForGrid();
        QCOMPARE(resets.size(), 1);
        QCOMPARE(q->RecordCount(), TADOQuery::FirstScreen);
        QVERIFY(q->CanFetchMore());
        QTRY_VERIFY_WITH_TIMEOUT(!q->CanFetchMore(), 20000);
        QCOMPARE(q->RecordCount(), 20000);
        QVERIFY(inserted.size() >= 1);
        // Each step went in behind the rows read before.
        int next = TADOQuery::FirstScreen;
        for (const QList<QVariant>& s : inserted) {
            QCOMPARE(s[1].toInt(), next);
            next = s[2].toInt() + 1;
        }
        QCOMPARE(next, 20000);
        for (int r : {0, 299, 300, 19999}) {
            QCOMPARE(q->Value(r, "i").toLongLong(), r + 1);
            QCOMPARE(q->Value(r, "t").toString(), QStringLiteral("行%1").arg(r + 1));
        }

        // Read again and closed before the rest came: nothing more arrives.
        q->OpenForGrid();
        QVERIFY(q->CanFetchMore());
        q->Close();
        inserted.clear();
        QTest::qWait(50);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(q->RecordCount(), 0);

        // Read to its end at once while the rest was still coming.
        q->OpenForGrid();
        q->FetchAll();
        QCOMPARE(q->RecordCount(), 20000);
        inserted.clear();
        QTest::qWait(50);
        QCOMPARE(inserted.size(), 0);
    }

    // A grid that takes each row into its place (sorted by a title) is handed
    // the rows read while idle in parts: the first of the size it asked for,
    // each further one of as many rows as the grid took in within TakeInMs
    // the time before, never a whole step's reading at once; the list is read
    // to its end only once every row is handed over, and FetchAll hands over
    // what waits. The grid here takes each row in in at least kRowNs, however
    // loaded the machine is: a part is never more than TakeInMs of that.
    void aSortedGridIsHandedTheRowsInParts()
    {
        TestWorld w;
        TADOQuery* q = DM->AQRTemp;
        q->setSQL(numbered(100000));
        constexpr qint64 kRowNs = 7500;
        constexpr int kMostRows = int(TADOQuery::TakeInMs * 1000000 / kRowNs);
        QObject grid;
        connect(q, &QAbstractItemModel::rowsInserted, &grid, [](const QModelIndex&, int first, int last) {
            QElapsedTimer took;
            took.start();
            while (took.nsecsElapsed() < (last - first + 1) * kRowNs) {
            }
        });
        for (const bool all : {false, true}) {
            q->OpenForGrid();
            q->AnnounceFewRows();
            QSignalSpy inserted(q, &QAbstractItemModel::rowsInserted);
            if (all) {
                QTRY_VERIFY_WITH_TIMEOUT(inserted.size() >= 2, 30000);
                q->FetchAll();
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(!q->CanFetchMore(), 30000);
            }
            QCOMPARE(q->RecordCount(), 100000);
            QVERIFY(!q->CanFetchMore());
            int next = TADOQuery::FirstScreen;
            for (int k = 0; k < inserted.size(); ++k) {
                const int first = inserted[k][1].toInt(), last = inserted[k][2].toInt();
                QCOMPARE(first, next);
                if (!all || k + 1 < inserted.size())
                    QVERIFY2(last - first + 1 <= (k == 0 ? TADOQuery::FewRows : kMostRows),
                             qPrintable(QStringLiteral("rows %1 to %2 handed over at once").arg(first).arg(last)));
                next = last + 1;
            }
            QCOMPARE(next, 100000);
            QCOMPARE(q->Value(99999, "i").toLongLong(), 100000);
        }
    }

    // A long list that goes takes the database pages its reading left in the
    // connection's cache with it, once the program is idle; one closed to be
    // read again at once keeps them, and a list still read on the same
    // connection from the same table reads on to its end.
    void aLongListThatGoesTakesItsCachedPagesAlong()
    {
        TestWorld w;
        TestWorld::exec("create table wide (i integer primary key, t text)");
        TestWorld::exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 50000) "
                        "insert into wide select i, printf('%0120d', i) from n");
        TADOQuery* reading = DM->AQRTemp2;
        reading->setSQL("select i, t from wide order by i");
        reading->OpenFirst(300);
        TADOQuery* list = DM->AQRTemp;
        list->setSQL("select i, t from wide");
        list->Open();
        QVERIFY(list->RowMemory() > 4 << 20);
        const int cached = cachedPageBytes();
        QVERIFY(cached > 1 << 20);

        list->Close();
        list->setSQL("select i, t from wide where i <= 10");
        list->Open();
        QCoreApplication::processEvents();
        TADOQuery::WaitForReleasedRows();
        QVERIFY(cachedPageBytes() >= cached / 2);

        list->setSQL("select i, t from wide");
        list->Open();
        list->Close();
        QTRY_VERIFY2(cachedPageBytes() < cached / 4, qPrintable(QString::number(cachedPageBytes())));
        TADOQuery::WaitForReleasedRows();

        reading->FetchAll();
        QCOMPARE(reading->RecordCount(), 50000);
        for (int r : {0, 299, 300, 49999}) {
            QCOMPARE(reading->Value(r, "i").toInt(), r + 1);
            QCOMPARE(reading->Value(r, "t").toString(), QStringLiteral("%1").arg(r + 1, 120, 10, QLatin1Char('0')));
        }

        // A short list leaves the cache as it was.
        reading->setSQL("select i, t from wide where i <= 1000");
        reading->Open();
        const int warm = cachedPageBytes();
        reading->Close();
        QCoreApplication::processEvents();
        QCOMPARE(cachedPageBytes(), warm);
    }

    // A list of a window (not one of the data module's own) still reading while
    // idle when its connection closes stops reading and never touches the
    // statement the closing took away; it keeps the rows it had, counts as one
    // with more to read, and once the connection opens again it reads its
    // statement again from the start. Whatever needs every row meanwhile reads
    // it whole on the open connection, or is told why not.
    void aListWhoseConnectionClosesReadsAgainOnceItOpens()
    {
        TestWorld w;
        TestWorld::exec("create table colours (i integer primary key, t text)");
        TestWorld::exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
                        "insert into colours select i, '颜色' || i from n");
        TADOQuery list(&DM->ADOC1, "list");
        list.setSQL("select i, t from colours order by i");
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        auto whole = [&] {
            return list.Active() && !list.CanFetchMore() && list.RecordCount() == 20000 &&
                   list.Value(19999, "t").toString() == QStringLiteral("颜色20000") &&
                   list.Value(300, "i").toInt() == 301;
        };

        // Closed and opened again while the reading waits for the next idle turn.
        list.OpenForGrid();
        QCOMPARE(list.RecordCount(), TADOQuery::FirstScreen);
        DM->ADOC1.Disconnect();
        QTest::qWait(50);
        QVERIFY(list.Active());
        QCOMPARE(list.RecordCount(), TADOQuery::FirstScreen);
        QVERIFY(list.CanFetchMore());
        DM->ADOC1.Connect();
        QTRY_VERIFY_WITH_TIMEOUT(whole(), 20000);
        QCOMPARE(resets.size(), 2);

        // Closed halfway through a longer reading: whatever needs every row
        // reads it whole once the connection is open, and is refused while it
        // is closed.
        list.setSQL("select a.i, a.t from colours a join colours b on b.i <= 10 order by b.i, a.i");
        list.OpenForGrid();
        QCoreApplication::processEvents(); // one step of the reading
        QVERIFY(list.CanFetchMore());
        DM->ADOC1.Disconnect();
        const int kept = list.RecordCount();
        QTest::qWait(50);
        QCOMPARE(list.RecordCount(), kept);
        QVERIFY(list.CanFetchMore());
        QVERIFY_THROWS_EXCEPTION(DbError, list.FetchAll());
        QVERIFY(!list.Active());
        DM->ADOC1.Connect();
        list.OpenForGrid();
        QCoreApplication::processEvents();
        DM->ADOC1.Disconnect();
        DM->ADOC1.Connect();
        list.FetchAll();
        QCOMPARE(list.RecordCount(), 200000);
        QCOMPARE(list.Value(199999, "t").toString(), QStringLiteral("颜色20000"));

        // A list that went while its connection was closed is forgotten by it.
        {
            TADOQuery gone(&DM->ADOC1, "gone");
            gone.setSQL("select i, t from colours order by i");
            gone.OpenForGrid();
            DM->ADOC1.Disconnect();
        }
        DM->ADOC1.Connect();
        QTest::qWait(20);
        QVERIFY(w.messages.shown.isEmpty());
    }

    // A statement that fails after its first rows (here an integer overflow at
    // row 5000) closes the dataset and tells the user, also while idle.
    void aFailureWhileReadingOnClosesTheList()
    {
        TestWorld w;
        TADOQuery* q = DM->AQRTemp;
        q->setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 9000) "
                  "select i, case when i = 5000 then abs(-9223372036854775807 - 1) else i end as v from n");
        q->OpenForGrid();
        QCOMPARE(q->RecordCount(), TADOQuery::FirstScreen);
        QTRY_VERIFY(!q->Active());
        QCOMPARE(q->RecordCount(), 0);
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY2(w.messages.lastText().contains("overflow"), qPrintable(w.messages.lastText()));

        q->OpenFirst(300);
        QVERIFY_THROWS_EXCEPTION(DbError, q->FetchAll());
        QVERIFY(!q->CanFetchMore());
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
