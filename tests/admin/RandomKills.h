#pragma once
#include "MaintenanceFixture.h"
#include "TestSeeds.h"

// A backup, a restore or a compaction killed at random moments: with forty rows
// committed and still in the books' log, each leaves the books whole with
// every committed row (or restored), a backup the books call made and a copy
// a restore kept with every row, no unfinished file under the name of a whole
// one, and nothing of its own after the next start. Each work is killed four
// times a row (YL_RANDOM_KILLS sets how many), at moments drawn from the row's
// seed as parts of how long the work takes (TestSeeds.h). The seed replays
// those parts, not the moments: how long the work takes is measured anew in
// each run (by its first run, not killed), so a replayed kill may fall at
// another step of the work.
//
// Each work is a test program of its own (tst_backuprandomkills,
// tst_restorerandomkills, tst_compactionrandomkills), which ctest runs side
// by side: as one program they ran long enough on a busy machine to reach
// the function watchdog, which QtTest 6.4 may count from the program's start.
class RandomKills : public MaintenanceFixture {
protected:
    // A row for each seed of each case.
    static void addRows(const QString& work, const QList<std::pair<QString, QString>>& cases)
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("link"); // the books kept as a link to a file in another folder
        QTest::addColumn<QString>("left"); // what a tool left beside the day's earlier backup each time
        QTest::addColumn<quint32>("seed");
        for (const auto& [name, what] : cases)
            for (quint32 seed : TestSeeds({20260120u}))
                QTest::newRow(qPrintable((name.isEmpty() ? work : work + ", " + name) + ", " + SeedName(seed)))
                    << work << (what == "link") << (what == "link" ? QString() : what) << seed;
    }

    // The row's work, killed at random moments, and what it left checked.
    void killedAtRandomMoments()
    {
        QFETCH(QString, work);
        QFETCH(bool, link);
        QFETCH(QString, left);
        QFETCH(quint32, seed);
        QRandomGenerator random =
            SeededRandom(seed, "the kills' moments, only their parts of how long the work takes, measured anew in each run");
        TestWorld w;
        Ends ends;
        const QString real = link ? keepBooksElsewhere(w) : DataMaintenance::MainDatabaseFile();
        QVERIFY(QDir().mkpath(DataFolder::file("backup")));
        addManyColours(4000, 2000);
        const QString chosen = DataMaintenance::Backup(w.folder() + "/");
        const qint64 restoredColours = TestWorld::scalarIn(chosen, "select count(*) from ys").toLongLong();
        const int kills = qEnvironmentVariableIsSet("YL_RANDOM_KILLS") ? qEnvironmentVariableIntValue("YL_RANDOM_KILLS") : 4;
        int killed = 0;
        qint64 span = 0; // how long the work takes in a child, for the moments to fall within it
        QSet<QString> keptWhole; // a kept copy never changes once it has its name
        // The first run is not killed: it tells how long the work takes.
        for (int k = 0; k <= kills; ++k) {
            const QString tag = QStringLiteral("日志%1-").arg(k);
            const qint64 after = k == 0 ? 0 : random.bounded(span);
            const QByteArray at = (k == 0 ? QStringLiteral("%1, not killed").arg(work)
                                          : QStringLiteral("%1, killed after %2 µs of the %3 µs measured")
                                                .arg(work).arg(after).arg(span)).toUtf8();
            const qint64 before = TestWorld::count("ys");
            BaseSet::setValues({{"LastBackDate", ""}});
            const QString dayBackup = DataFolder::file("backup/Mo_20260120.db");
            if (!left.isEmpty() && QFileInfo::exists(dayBackup))
                QVERIFY2(leaveATool(dayBackup, left, tag), at);
            delete DM;

            QMap<QString, QString> env{{"YLMOBILE_HOME", w.folder()}, {"YL_TAG", tag}, {"YL_WORK", work}, {"YL_CHOSEN", chosen},
                                       {"YL_BACKUP_FOLDER", DataMaintenance::DefaultBackupFolder()}};
            if (k > 0)
                env.insert("YL_KILL_AFTER_US", QString::number(after));
            const ChildOutcome child = ChildProcess::runChild("killed at random", env);
            QVERIFY2(child.started && !child.overCap && !child.errors.contains("terminate"), at + child.errors.toUtf8());
            if (k == 0) {
                QVERIFY2(!child.killed, qPrintable(child.errors));
                span = qMax<qint64>(2000, child.output.trimmed().toLongLong() * 5 / 4);
            }
            killed += child.killed;

            CreateDataModule();
            QVERIFY2(TestWorld::scalar("pragma integrity_check").toString() == "ok", at);
            const qint64 tagged = TestWorld::count("ys", "ys like ?", {tag + "%"});
            if (tagged == 0) {
                QVERIFY2(work == "restore" && BaseSet::text("LastRestoreDate") == "2026-01-20  11:00:00", at);
                QVERIFY2(TestWorld::count("ys") == restoredColours, at);
            } else {
                QVERIFY2(tagged == 40 && TestWorld::count("ys") == before + 40, at);
            }
            bool keptAll = false;
            for (const QString& f : underWholeNames(w.folder())) {
                if (keptWhole.contains(f))
                    continue;
                QVERIFY2(wholeBooks(f), at + " " + f.toUtf8());
                if (f.contains("BeforeRestore_")) {
                    keptWhole << f;
                    keptAll = keptAll ||
                              TestWorld::scalarIn(f, "select count(*) from ys where ys like ?", {tag + "%"}).toInt() == 40;
                }
            }
            if (tagged == 0)
                QVERIFY2(keptAll, at);
            if (BaseSet::text("LastBackDate") == "2026-01-20  11:00:00")
                QVERIFY2(TestWorld::scalarIn(DataFolder::file("backup/Mo_20260120.db"),
                                  "select count(*) from ys where ys like ?", {tag + "%"}).toInt() == 40, at);
            const QStringList left = unfinished(w.folder()) + unfinished(QFileInfo(real).path());
            QVERIFY2(left.isEmpty(), at + " " + left.join(' ').toUtf8());
            QVERIFY2(stillALinkTo(real) == link, at);
        }
        qDebug("%s: %d of %d killed mid-work or before", qPrintable(work), killed, kills);
        VERIFY_BOOKS();
    }
};
