#include "MaintenanceFixture.h"

// What backup, restore and compaction share: the files beside the books and the copies'
// names, books kept as a link, another program with the books open, a list still reading.
class TestMaintenanceFiles : public MaintenanceFixture {
    Q_OBJECT

private slots:
    // A window's list still reading while idle when a compaction or a restore
    // closes the books stops reading, and reads again from the books that stand
    // once they are open again.
    void aListStillReadingGoesThroughCompactionAndRestore_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("compaction") << false;
        QTest::newRow("restore") << true;
    }
    void aListStillReadingGoesThroughCompactionAndRestore()
    {
        QFETCH(bool, restore);
        TestWorld w;
        Ends ends;
        DM->Transaction([] {
            for (int i = 0; i < 20000; ++i)
                addColour(QStringLiteral("颜色%1").arg(i, 5, 10, QLatin1Char('0')));
        });
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        addColour("午夜黑");
        // Twenty times the colours, the last one entered last.
        TADOQuery list(&DM->ADOC1, "list");
        list.setSQL("with k(n) as (select 1 union all select n + 1 from k where n < 20) "
                    "select k.n, a.ys from k, ys a order by k.n, a.rowid");
        if (restore) {
            // Opened as the restore has checked the chosen file, just before it closes the books.
            HeldMidWork work("restore: chosen file checked", [&] { list.OpenForGrid(); });
            QCOMPARE(DataMaintenance::Restore(backup), DataMaintenance::RestoreResult::Restored);
            QVERIFY(work.turnedMeanwhile());
        } else {
            list.OpenForGrid();
            QVERIFY(list.CanFetchMore());
            DataMaintenance::Compact();
        }
        const qint64 colours = TestWorld::count("ys");
        QCOMPARE(colours, restore ? 20000 : 20001);
        QTRY_VERIFY_WITH_TIMEOUT(!list.CanFetchMore(), 20000);
        QCOMPARE(list.RecordCount(), 20 * colours);
        QCOMPARE(list.Value(list.RecordCount() - 1, "ys").toString(), restore ? "颜色19999" : "午夜黑");
        QVERIFY(w.messages.shown.isEmpty());
        VERIFY_BOOKS();
    }

    // Another program with the books open (here a connection of its own, with
    // forty rows committed and still in its log) is waited for, then a
    // compaction or a restore is refused: the books, their log and the backup
    // folder stay as they were. Once it has closed them, the books a restore
    // replaces are kept with every one of its rows.
    void anotherProgramWithTheBooksOpenIsWaitedForThenRefused_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("compaction") << false;
        QTest::newRow("restore") << true;
    }
    void anotherProgramWithTheBooksOpenIsWaitedForThenRefused()
    {
        QFETCH(bool, restore);
        TestWorld w;
        Ends ends;
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        const QString books = DataMaintenance::MainDatabaseFile();
        {
            QSqlDatabase shell = QSqlDatabase::addDatabase("QSQLITE", "shell");
            shell.setDatabaseName(books);
            QVERIFY(shell.open());
            for (int i = 0; i < 40; ++i)
                QVERIFY(QSqlQuery(shell).exec(QStringLiteral("insert into ys (ys) values ('外来%1')").arg(i)));
        }
        QString kept;
        const auto work = [&] {
            if (!restore)
                DataMaintenance::Compact();
            else if (DataMaintenance::Restore(backup, &kept) != DataMaintenance::RestoreResult::Restored)
                kept.clear();
        };
        QCOMPARE(refusalOf(work), inUse(books));
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(TestWorld::count("ys", "ys like '外来%'"), 40);
        QVERIFY(QFileInfo(books + "-wal").size() > 0);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QString());
        QCOMPARE(QDir(DataFolder::file("backup")).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(unfinished(w.folder()), QStringList());

        QSqlDatabase::database("shell", false).close();
        QSqlDatabase::removeDatabase("shell");
        QCOMPARE(refusalOf(work), QString());
        if (restore) {
            QCOMPARE(TestWorld::count("ys", "ys like '外来%'"), 0);
            QCOMPARE(TestWorld::scalarIn(kept, "select count(*) from ys where ys like '外来%'").toInt(), 40);
        } else {
            QCOMPARE(TestWorld::count("ys", "ys like '外来%'"), 40);
        }
        VERIFY_BOOKS();
    }

    // The start, a compaction, a restore and a backup remove what copies of the
    // program's own left when they were cut short, with SQLite's files beside
    // them, and never a file of the shop under a name like theirs.
    void cleaningRemovesOnlyTheProgramsOwnCopies_data()
    {
        QTest::addColumn<QString>("work");
        for (const char* work : {"start", "compaction", "restore", "backup"})
            QTest::newRow(work) << work;
    }
    void cleaningRemovesOnlyTheProgramsOwnCopies()
    {
        QFETCH(QString, work);
        TestWorld w;
        Ends ends;
        QVERIFY(QDir().mkpath(DataFolder::file("backup")));
        const QString backup = DataMaintenance::Backup(DataMaintenance::DefaultBackupFolder());
        const QStringList ownBeside = {"ylmobile.db.restore", "ylmobile.db.restore-wal", "ylmobile.db.restore2",
                                       "ylmobile.db.restore2-journal", "ylmobile.db.compact", "ylmobile.db.compact-shm"};
        const QStringList ownInBackup = {"backup/Mo_20260119.db.tmp", "backup/Mo_20260119.db.tmp-wal",
                                         "backup/Mo_20260119.db.tmp-journal",
                                         "backup/BeforeRestore_20260119_090000.db.tmp",
                                         "backup/BeforeRestore_20260119_090000.db.tmp-shm"};
        const QStringList shops = {"ylmobile.db.restore.old", "ylmobile.db.compact-old", "ylmobile.db.restore3",
                                   "backup/notes.db.tmp", "backup/shop notes.db.tmp-2", "backup/plan.db.tmp-old",
                                   "backup/Mo_notes.db.tmp", "backup/Mo_20260119.db.tmp-old",
                                   "backup/BeforeRestore.db.tmp", "backup/Mo_20260119.db.tmp\n"};
        for (const QString& name : ownBeside + ownInBackup + shops) {
            QFile f(DataFolder::file(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }

        if (work == "start") {
            delete DM;
            CreateDataModule();
        } else if (work == "compaction") {
            DataMaintenance::Compact();
        } else if (work == "restore") {
            QCOMPARE(DataMaintenance::Restore(backup), DataMaintenance::RestoreResult::Restored);
        } else {
            DataMaintenance::Backup(DataMaintenance::DefaultBackupFolder());
        }
        for (const QString& name : shops)
            QVERIFY2(contentsOf(DataFolder::file(name)) == name.toUtf8(), qPrintable(name));
        // A backup clears its own folder only.
        for (const QString& name : ownBeside)
            QVERIFY2(QFile::exists(DataFolder::file(name)) == (work == "backup"), qPrintable(name));
        for (const QString& name : ownInBackup)
            QVERIFY2(!QFile::exists(DataFolder::file(name)), qPrintable(name));
        VERIFY_BOOKS();
    }

    // Something the program did not write (a folder, a link) under a name a
    // compaction, a restore or a backup writes its copy under is named in the
    // refusal and stays as it is; so do the books.
    void somethingInTheWayOfACopyIsNamed_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("name"); // in the data folder
        QTest::addColumn<QString>("kind");
        QTest::newRow("compaction, a folder") << "compaction" << "ylmobile.db.compact" << "folder";
        QTest::newRow("compaction, a link") << "compaction" << "ylmobile.db.compact" << "link";
        QTest::newRow("restore, a folder") << "restore" << "ylmobile.db.restore" << "folder";
        QTest::newRow("restore, a folder for the copy's journal")
            << "restore" << "ylmobile.db.restore-journal" << "folder";
        QTest::newRow("restore, a folder for the kept copy")
            << "restore" << "backup/BeforeRestore_20260120_100000.db.tmp" << "folder";
        QTest::newRow("backup, a folder") << "backup" << "backup/Mo_20260120.db.tmp" << "folder";
    }
    void somethingInTheWayOfACopyIsNamed()
    {
        QFETCH(QString, work);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        TestWorld w;
        Ends ends;
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        addColour("午夜黑");
        const QString inTheWay = DataFolder::file(name);
        const QString linked = w.folder() + "/the shop's notes.txt";
        QVERIFY(QDir().mkpath(kind == "folder" ? inTheWay : DataFolder::file("backup")));
        if (kind == "link") {
            QFile notes(linked);
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("notes");
            notes.close();
            QVERIFY(QFile::link(linked, inTheWay));
        }

        const QString refusal = refusalOf([&] {
            if (work == "compaction")
                DataMaintenance::Compact();
            else if (work == "restore")
                DataMaintenance::Restore(backup);
            else
                DataMaintenance::Backup(DataMaintenance::DefaultBackupFolder());
        });
        QCOMPARE(refusal, "无法写入文件【" + QDir::toNativeSeparators(inTheWay) + "】，因为那里已有一个同名的" +
                              (kind == "folder" ? "文件夹" : "链接") + "！");
        QCOMPARE(QFileInfo(inTheWay).isDir(), kind == "folder");
        QCOMPARE(QFileInfo(inTheWay).isSymLink(), kind == "link");
        if (kind == "link")
            QCOMPARE(contentsOf(linked), QByteArray("notes"));
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QString());
        QVERIFY(ends.codes.isEmpty());
        QVERIFY(QDir(DataFolder::file("backup")).entryList({"*.db"}, QDir::Files).isEmpty());
    }

    // Books kept as a link to a file in another folder: a compaction and a
    // restore work on that file, in its own folder, the link stays a link, and
    // later rows go to the file it names.
    void booksKeptAsALinkStayALink()
    {
        TestWorld w;
        Ends ends;
        addColour("午夜黑");
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        const QString real = keepBooksElsewhere(w);
        QVERIFY(!real.isEmpty());
        addManyColours(400, 2000);
        const qint64 colours = TestWorld::count("ys");

        DataMaintenance::Compact();
        QVERIFY(stillALinkTo(real));
        QCOMPARE(TestWorld::scalarIn(real, "pragma freelist_count").toInt(), 0);
        QCOMPARE(TestWorld::scalarIn(real, "select count(*) from ys").toLongLong(), colours);
        addColour("星空蓝");
        QCOMPARE(TestWorld::scalarIn(real, "select count(*) from ys where ys='星空蓝'").toInt(), 1);

        QString kept;
        QCOMPARE(DataMaintenance::Restore(backup, &kept), DataMaintenance::RestoreResult::Restored);
        QVERIFY(stillALinkTo(real));
        QCOMPARE(TestWorld::scalarIn(real, "select LastRestoreDate from baseset").toString(), QStringLiteral("2026-01-20  10:00:00"));
        QCOMPARE(TestWorld::scalarIn(kept, "select count(*) from ys where ys='星空蓝'").toInt(), 1);
        addColour("月光白");
        QCOMPARE(TestWorld::scalarIn(real, "select count(*) from ys where ys in ('午夜黑', '月光白')").toInt(), 2);
        QCOMPARE(TestWorld::count("ys"), 2);
        QCOMPARE(unfinished(w.folder()) + unfinished(QFileInfo(real).path()), QStringList());
        VERIFY_BOOKS();
    }

    // Books kept as a link to a file under a name the program's unfinished
    // copies have in the backup folder are never taken for what a copy left:
    // the start, a backup into that folder and a compaction keep them.
    void booksLinkedUnderACopysNameStay_data()
    {
        QTest::addColumn<QString>("name");   // in the backup folder
        QTest::newRow("an unfinished backup's") << "Mo_20260101.db.tmp";
        QTest::newRow("an unfinished kept copy's") << "BeforeRestore_20260101_090000.db.tmp";
    }
    void booksLinkedUnderACopysNameStay()
    {
        QFETCH(QString, name);
        TestWorld w;
        Ends ends;
        QVERIFY(QDir().mkpath(DataFolder::file("backup")));
        const QString real = keepBooksElsewhere(w, DataFolder::file("backup/" + name));
        QVERIFY(!real.isEmpty());
        addColour("午夜黑");
        QCOMPARE(refusalOf([] {
                     DataMaintenance::Backup(DataFolder::file("backup") + "/");
                     DataMaintenance::Compact();
                     delete DM;
                     CreateDataModule();
                 }),
                 QString());
        QVERIFY(stillALinkTo(real));
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        VERIFY_BOOKS();
    }

    // A copy whose source cannot be opened gives back all SQLite took for it.
    void aCopyThatCannotOpenItsSourceKeepsNothing()
    {
        TestWorld w;
        const QString missing = w.folder() + "/missing.db";
        const QString copy = w.folder() + "/copy.db";
        QVERIFY(QFile(copy).open(QIODevice::WriteOnly));
        const auto attempt = [&] {
            return refusalOf([&] { DatabaseCopy::Backup(missing, copy, copy, [](qint64, qint64) {}); });
        };
        QVERIFY(attempt().contains(QDir::toNativeSeparators(missing)));
        const sqlite3_int64 before = sqlite3_memory_used();
        for (int i = 0; i < 20; ++i)
            attempt();
        QCOMPARE(sqlite3_memory_used(), before);
    }

    // A tool that had a file of the program's open left its log or a hot
    // journal beside it, or beside its name alone: the copy the program puts
    // under that name is read as it was written, never with that log, and a
    // restore from it takes every row.
    void aCopyIsNeverReadWithAnotherFilesLog_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("left");
        QTest::newRow("backup over a copy left with its log") << "backup" << "log";
        QTest::newRow("backup over a copy left with a hot journal") << "backup" << "hot journal";
        QTest::newRow("backup where a log stands alone") << "backup" << "log alone";
        QTest::newRow("restore, a log where the replaced books are kept") << "restore" << "log alone";
    }
    void aCopyIsNeverReadWithAnotherFilesLog()
    {
        QFETCH(QString, work);
        QFETCH(QString, left);
        TestWorld w;
        Ends ends;
        addManyColours(400, 500);
        QVERIFY(QDir().mkpath(DataFolder::file("backup")));
        const QString earlier = DataMaintenance::Backup(DataMaintenance::DefaultBackupFolder());
        const QString named = work == "backup" ? earlier : DataFolder::file("backup/BeforeRestore_20260120_100000.db");
        // The tool works on the earlier backup itself, or on a file of its own
        // whose log is then found under the name alone.
        const bool alone = left.endsWith("alone");
        const QString toolFile = alone ? w.folder() + "/tool.db" : earlier;
        if (alone)
            QVERIFY(QFile::copy(earlier, toolFile));
        QVERIFY(leaveATool(toolFile, left.startsWith("log") ? "log" : "hot journal"));
        if (alone) {
            for (const char* suffix : {"-wal", "-shm"})
                QVERIFY(QFile::rename(toolFile + suffix, named + suffix));
            if (work == "backup")
                QVERIFY(QFile::remove(earlier));
        }
        for (int i = 0; i < 40; ++i)
            addColour(QStringLiteral("最新%1").arg(i));

        QString written;
        if (work == "backup")
            written = DataMaintenance::Backup(DataMaintenance::DefaultBackupFolder());
        else
            QCOMPARE(DataMaintenance::Restore(earlier, &written), DataMaintenance::RestoreResult::Restored);
        QCOMPARE(TestWorld::scalarIn(written, "pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(TestWorld::scalarIn(written, "select count(*) from ys where ys like '最新%'").toInt(), 40);
        if (work == "backup") {
            QCOMPARE(DataMaintenance::Restore(written), DataMaintenance::RestoreResult::Restored);
            QCOMPARE(TestWorld::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
            QCOMPARE(TestWorld::count("ys", "ys like '最新%'"), 40);
        }
        VERIFY_BOOKS();
    }
};

MAINTENANCE_TEST_MAIN(TestMaintenanceFiles)
#include "tst_maintenancefiles.moc"
