#include "MaintenanceFixture.h"

// A restore killed at each of its named points (a backup and a compaction:
// tst_killpoints).
class TestRestoreKillPoints : public MaintenanceFixture {
    Q_OBJECT

private slots:
    // Stopped at any moment, a restore leaves the books whole: the old ones with
    // every row (the one still in their log too) or the restored ones, every
    // copy it kept whole, and nothing of its own after the next start, which
    // can restore again. Books kept as a link stay a link (a function of its own).
    void restoreCutShortLeavesTheBooksWhole_data() { pointRows(false); }
    void restoreCutShortLeavesTheBooksWhole() { cutShort(); }
    void restoreCutShortLeavesLinkedBooksWhole_data() { pointRows(true); }
    void restoreCutShortLeavesLinkedBooksWhole() { cutShort(); }

private:
    // A row for each point the restore passes.
    static void pointRows(bool link)
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("link");
        TestWorld w;
        Ends ends;
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        QStringList points;
        StopPoint::setHandler([&](const char* name) { points << QString::fromLatin1(name); });
        DataMaintenance::Restore(backup);
        StopPoint::setHandler(nullptr);
        points.removeDuplicates(); // a copy's steps are one moment
        QVERIFY(points.size() >= 6);
        for (const QString& p : points)
            QTest::newRow(qPrintable(link ? p + ", books kept as a link" : p)) << p << link;
    }
    void cutShort()
    {
        QFETCH(QString, point);
        QFETCH(bool, link);
        TestWorld w;
        Ends ends;
        const QString real = link ? keepBooksElsewhere(w) : DataMaintenance::MainDatabaseFile();
        addColour("午夜黑");
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        addManyColours(400, 2000);
        const qint64 colours = TestWorld::count("ys") + 1; // with the one the restore's program adds
        delete DM;

        const ChildOutcome child = ChildProcess::runChild(
            "restore at a point", {{"YLMOBILE_HOME", w.folder()}, {"YL_CHOSEN", backup}, {"YL_STOP_AT", point}});
        QVERIFY2(child.killed, qPrintable(child.errors));

        CreateDataModule();
        QCOMPARE(stillALinkTo(real), link);
        QCOMPARE(TestWorld::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
        if (BaseSet::text("LastRestoreDate").isEmpty()) {
            QCOMPARE(TestWorld::count("ys"), colours);
            QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 1);
        } else {
            QCOMPARE(BaseSet::text("LastRestoreDate"), QStringLiteral("2026-01-20  11:00:00"));
            QCOMPARE(TestWorld::count("ys"), 1);
        }
        for (const QString& f : underWholeNames(w.folder())) {
            QVERIFY2(wholeBooks(f), qPrintable(f));
            if (f.contains("BeforeRestore_"))
                QCOMPARE(TestWorld::scalarIn(f, "select count(*) from ys").toLongLong(), colours);
        }
        QCOMPARE(unfinished(w.folder()) + unfinished(QFileInfo(real).path()), QStringList());

        QCOMPARE(DataMaintenance::Restore(backup), DataMaintenance::RestoreResult::Restored);
        if (link)
            QVERIFY(stillALinkTo(real));
        QCOMPARE(TestWorld::count("ys"), 1);
        VERIFY_BOOKS();
    }
};

MAINTENANCE_TEST_MAIN(TestRestoreKillPoints)
#include "tst_restorekillpoints.moc"
