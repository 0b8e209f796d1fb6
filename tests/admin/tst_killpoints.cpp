#include "MaintenanceFixture.h"

// Backup and compaction killed at each of their named points (a restore:
// tst_restorekillpoints).
class TestKillPoints : public MaintenanceFixture {
    Q_OBJECT

private slots:
    // Stopped at any moment, a backup never leaves the books saying "backed up"
    // without a whole backup file in place; what a stopped backup left is
    // private and goes with the next backup. The day's earlier backup, also
    // one a tool left with its log or a hot journal, stays whole with every
    // row committed to it until the new one takes its place, which is then
    // read on its own.
    void backupCutShortLeavesNoFalseStamp_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("left"); // what a tool left beside the day's earlier backup
        for (const QString left : {"", "log", "hot journal"}) {
            TestWorld w;
            addManyColours(200, 500);
            DataMaintenance::Backup(w.folder());
            if (!left.isEmpty())
                QVERIFY(leaveATool(w.folder() + "/Mo_20260120.db", left));
            QStringList points;
            StopPoint::setHandler([&](const char* name) { points << QString::fromLatin1(name); });
            DataMaintenance::Backup(w.folder());
            StopPoint::setHandler(nullptr);
            points.removeDuplicates(); // a copy's steps are one moment
            QVERIFY(points.size() >= 5);
            for (const QString& p : points)
                QTest::newRow(qPrintable(left.isEmpty() ? p : p + ", the earlier one left with a " + left))
                    << p << left;
        }
    }
    void backupCutShortLeavesNoFalseStamp()
    {
        QFETCH(QString, point);
        QFETCH(QString, left);
        TestWorld w;
        const QString folder = w.folder() + "/backups";
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + "/Mo_20260120.db";
        addManyColours(200, 500);
        addColour("午夜黑");
        DataMaintenance::Backup(folder); // the day's earlier backup, at 10:00
        if (!left.isEmpty())
            QVERIFY(leaveATool(target, left));
        BaseSet::setValues({{"BackPath", "123"}, {"LastBackDate", "2026-01-19  09:00:00"}});
        addColour("星空蓝");
        delete DM;

        const ChildOutcome child = ChildProcess::runChild(
            "backup", {{"YLMOBILE_HOME", w.folder()}, {"YL_BACKUP_FOLDER", folder}, {"YL_STOP_AT", point}});
        QVERIFY2(child.killed, qPrintable(child.errors));

        CreateDataModule();
        const QString stamp = BaseSet::text("LastBackDate");
        QCOMPARE(TestWorld::scalarIn(target, "pragma integrity_check").toString(), QStringLiteral("ok"));
        const QString made = TestWorld::scalarIn(target, "select LastBackDate from baseset").toString();
        if (made == "2026-01-20  11:00:00") {
            // The new backup is in place, whole and on its own.
            QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 1);
            QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys like '别店颜色%' or ys like '%改'").toInt(), 0);
        } else {
            // The earlier one, with the rows the tool committed and its unfinished change undone.
            QCOMPARE(made, QStringLiteral("2026-01-20  10:00:00"));
            QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 0);
            QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys like '别店颜色%'").toInt(), left == "log" ? 40 : 0);
            QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys like '%改'").toInt(), 0);
        }
        if (stamp == "2026-01-20  11:00:00") {
            // Stamped: the new backup is whole and in place.
            QCOMPARE(made, stamp);
            QCOMPARE(BaseSet::text("BackPath"), QDir::toNativeSeparators(folder + "/"));
        } else {
            QCOMPARE(stamp, QStringLiteral("2026-01-19  09:00:00"));
            QCOMPARE(BaseSet::text("BackPath"), QStringLiteral("123"));
        }
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            QVERIFY2(f.fileName() == "Mo_20260120.db" || (f.permissions() & 0x0FFF) == kOwnerFile,
                     qPrintable(f.fileName()));

        DataMaintenance::Backup(folder);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Mo_20260120.db"});
        QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 1);
    }

    // Stopped at any moment, a compaction leaves the books whole with every
    // row, the one still in their log too, and nothing of its own after the
    // next start; the next compaction goes on from there. Books kept as a link
    // stay a link.
    void compactionCutShortLeavesTheBooksWhole_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("link");
        TestWorld w;
        QStringList points;
        StopPoint::setHandler([&](const char* name) { points << QString::fromLatin1(name); });
        DataMaintenance::Compact();
        StopPoint::setHandler(nullptr);
        QVERIFY(points.size() >= 3);
        QCOMPARE(points.size(), QSet<QString>(points.begin(), points.end()).size());
        for (const QString& p : points) {
            QTest::newRow(qPrintable(p)) << p << false;
            QTest::newRow(qPrintable(p + ", books kept as a link")) << p << true;
        }
    }
    void compactionCutShortLeavesTheBooksWhole()
    {
        QFETCH(QString, point);
        QFETCH(bool, link);
        TestWorld w;
        const QString real = link ? keepBooksElsewhere(w) : DataMaintenance::MainDatabaseFile();
        addManyColours(400, 2000);
        const qint64 colours = TestWorld::count("ys");
        delete DM;

        const ChildOutcome child = ChildProcess::runChild("compact", {{"YLMOBILE_HOME", w.folder()}, {"YL_STOP_AT", point}});
        QVERIFY2(child.killed, qPrintable(child.errors));

        CreateDataModule();
        QCOMPARE(stillALinkTo(real), link);
        QCOMPARE(TestWorld::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(TestWorld::count("ys"), colours + 1);
        QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 1);
        QCOMPARE(unfinished(w.folder()) + unfinished(QFileInfo(real).path()), QStringList());
        DataMaintenance::Compact();
        QCOMPARE(TestWorld::scalar("pragma freelist_count").toInt(), 0);
        QCOMPARE(TestWorld::count("ys"), colours + 1);
        QVERIFY(!QFile::exists(real + ".compact"));
        if (link)
            QVERIFY(stillALinkTo(real));
        VERIFY_BOOKS();
    }
};

MAINTENANCE_TEST_MAIN(TestKillPoints)
#include "tst_killpoints.moc"
