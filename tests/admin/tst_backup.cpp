#include "MaintenanceFixture.h"

// Backup: a dated copy of the books, its refusals and a full disk.
class TestBackup : public MaintenanceFixture {
    Q_OBJECT

private slots:
    void backupWritesADatedCopyAndStampsTheSettings()
    {
        TestWorld w;
        const QString folder = w.folder() + "/elsewhere";
        QVERIFY(QDir().mkpath(folder));
        Choices choices;
        choices.answers << folder;

        Tfrmdatabackup dlg;
        QCOMPARE(dlg.BackPathEdt->text(), QDir::toNativeSeparators(DataFolder::file("backup") + "/"));
        QCOMPARE(dlg.Lbllastback->text(), QStringLiteral("暂时还未备份过数据"));
        dlg.PathSearchBtnClick();
        QCOMPARE(choices.asked.size(), 1);
        QCOMPARE(choices.asked[0].kind, FileChoice::Folder);
        QCOMPARE(choices.asked[0].title, QStringLiteral("选择备份路径"));
        QCOMPARE(dlg.BackPathEdt->text(), QDir::toNativeSeparators(folder + "/"));

        addColour("午夜黑");
        dlg.BackBtnClick();
        const QString target = QDir::toNativeSeparators(folder + "/Mo_20260120.db");
        QCOMPARE(w.messages.texts(), (QStringList{"确实要备份数据吗？", "数据已成功备份为〖" + target + "〗文件！"}));
        QCOMPARE(w.messages.shown[1].flags, 64);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(BaseSet::text("BackPath"), QDir::toNativeSeparators(folder + "/"));
        QCOMPARE(BaseSet::text("LastBackDate"), QStringLiteral("2026-01-20  10:00:00"));
        // A readable database holding the data and the new stamps.
        QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys='午夜黑'").toInt(), 1);
        QCOMPARE(TestWorld::scalarIn(target, "select LastBackDate from baseset").toString(), QStringLiteral("2026-01-20  10:00:00"));
        QCOMPARE(TestWorld::scalarIn(target, "pragma integrity_check").toString(), QStringLiteral("ok"));

        // The same day again: one file, the later copy; the dialog now proposes the chosen folder.
        addColour("星空蓝");
        Tfrmdatabackup again;
        QCOMPARE(again.BackPathEdt->text(), QDir::toNativeSeparators(folder + "/"));
        QCOMPARE(again.Lbllastback->text(), QStringLiteral("2026-01-20  10:00:00"));
        again.BackBtnClick();
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Mo_20260120.db"});
        QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys in ('午夜黑','星空蓝')").toInt(), 2);
    }

    // The copy runs beside the window: the loop turns meanwhile, the bar moves
    // through the copy's steps, the dialog cannot be closed or used again, and
    // a write to the books waits until the copy is whole.
    void backupRunsBesideTheWindow()
    {
        TestWorld w;
        addColour("午夜黑");
        Tfrmdatabackup dlg;
        dlg.BackPathEdt->setText(w.folder());
        dlg.show();
        QSignalSpy bar(dlg.ProgressBar1, &QProgressBar::valueChanged);
        bool held = false;
        HeldMidWork work("copy: a step written", [&] {
            QTest::keyClick(&dlg, Qt::Key_Escape);
            held = !dlg.close() && dlg.isVisible() && !dlg.BackBtn->isEnabled() && !dlg.CancelBtn->isEnabled() &&
                   !dlg.PathSearchBtn->isEnabled();
            addColour("星空蓝");
        });
        dlg.BackBtnClick();
        QVERIFY(work.offThisThread());
        QVERIFY(work.turnedMeanwhile());
        QVERIFY(held);
        QVERIFY2(movesThrough(valuesOf(bar)), qPrintable(QDebug::toString(valuesOf(bar))));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.BackBtn->isEnabled());

        // The copy is the books as they stood when it began, one file of its own.
        const QString target = w.folder() + "/Mo_20260120.db";
        QCOMPARE(TestWorld::scalarIn(target, "pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(TestWorld::scalarIn(target, "pragma journal_mode").toString(), QStringLiteral("delete"));
        QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys='午夜黑'").toInt(), 1);
        QCOMPARE(TestWorld::scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 0);
        QCOMPARE(TestWorld::scalarIn(target, "select count(*) from sqlite_master").toInt(),
                 TestWorld::scalar("select count(*) from sqlite_master").toInt());
        QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 1);
        QCOMPARE(QDir(w.folder()).entryList({"Mo_*"}, QDir::Files | QDir::Hidden), QStringList{"Mo_20260120.db"});
    }

    void backupFileNameTakesOneSeparator_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("file");
        QTest::newRow("folder") << "/data/shop" << "/data/shop/Mo_20091022.db";
        QTest::newRow("folder with separator") << "/data/shop/" << "/data/shop/Mo_20091022.db";
        QTest::newRow("root") << "/" << "/Mo_20091022.db";
    }
    void backupFileNameTakesOneSeparator()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, file);
        QCOMPARE(DataMaintenance::BackupFileName(DataMaintenance::FolderText(chosen), QDate(2009, 10, 22)),
                 QDir::toNativeSeparators(file));
    }

    void backupRefusals_data()
    {
        QTest::addColumn<QString>("folder");        // relative to the test's folder; "-" for none
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("flags");
        QTest::newRow("no folder") << "-" << int(Mb::IdYes) << QStringList{"请选择数据备份路径！"} << "提示" << 64;
        QTest::newRow("missing folder") << "/nowhere" << int(Mb::IdYes)
                                        << QStringList{"存放备份文件的目标文件夹不存在！"} << "请检查" << 64;
        QTest::newRow("answered no") << "/backup" << int(Mb::IdNo) << QStringList{"确实要备份数据吗？"} << "提示" << 36;
        // A day's copy that cannot be written: the earlier copy and the old stamps stay.
        QTest::newRow("copy fails") << "/blocked" << int(Mb::IdYes) << QStringList{"确实要备份数据吗？", "备份失败！"}
                                    << "提示" << 16;
    }
    void backupRefusals()
    {
        QFETCH(QString, folder);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(QString, title);
        QFETCH(int, flags);
        TestWorld w;
        QDir().mkpath(w.folder() + "/backup");
        QDir().mkpath(w.folder() + "/blocked/Mo_20260120.db.tmp"); // a folder where the copy would go
        QFile earlier(w.folder() + "/blocked/Mo_20260120.db");
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        BaseSet::setValues({{"BackPath", "123"}, {"LastBackDate", "2026-01-19  09:00:00"}});
        w.messages.answers << answer;

        Tfrmdatabackup dlg;
        dlg.BackPathEdt->setText(folder == "-" ? QString() : w.folder() + folder);
        dlg.BackBtnClick();
        QStringList firstLines;
        for (const QString& t : w.messages.texts())
            firstLines << t.section(u'\n', 0, 0);
        QCOMPARE(firstLines, texts);
        QCOMPARE(w.messages.shown.last().title, title);
        QCOMPARE(w.messages.shown.last().flags, flags);
        if (folder == "/blocked") // why, naming what stands where the copy is written
            QCOMPARE(w.messages.lastText().section(u'\n', 1, 1),
                     "无法写入文件【" + QDir::toNativeSeparators(w.folder() + "/blocked/Mo_20260120.db.tmp") +
                         "】，因为那里已有一个同名的文件夹！");
        QVERIFY(dlg.ProgressBar1->isHidden());
        QVERIFY(dlg.result() != QDialog::Accepted);
        QCOMPARE(BaseSet::text("BackPath"), QStringLiteral("123"));
        QCOMPARE(BaseSet::text("LastBackDate"), QStringLiteral("2026-01-19  09:00:00"));
        QVERIFY(!QFile::exists(w.folder() + "/backup/Mo_20260120.db"));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    }

    // A backup that does not fit on its disk names the backup file, not the
    // books; nothing is left of it and the books are not stamped. A limit on
    // the size of the program's files far above the backup's leaves that
    // told as it is; one below it is told as such.
    void backupToAFullDisk_data()
    {
        QTest::addColumn<int>("diskKb");
        QTest::addColumn<QString>("fileLimit");   // bytes, empty for none
        QTest::addColumn<QString>("told");        // %1 the backup file
        const QString full = "磁盘空间已满，数据库文件【%1】无法写入！\n请清理磁盘空间后再试。";
        QTest::newRow("a full disk") << 64 << QString() << full;
        QTest::newRow("a full disk, files limited far above their size") << 64 << QString::number(1LL << 30) << full;
        QTest::newRow("files limited below the backup's size")
            << 8192 << QString::number(256 * 1024)
            << "数据库文件【%1】超出了系统允许的文件大小，无法写入！\n请放宽系统对文件大小的限制后再试。";
    }
    void backupToAFullDisk()
    {
        QFETCH(int, diskKb);
        QFETCH(QString, fileLimit);
        QFETCH(QString, told);
        if (!ChildProcess::ownMountsAvailable())
            QSKIP("this system gives a test process no mount namespace of its own");
        TestWorld w;
        BaseSet::setValues({{"LastBackDate", "2026-01-19  09:00:00"}});
        delete DM;
        QTemporaryDir disk;
        QMap<QString, QString> env{{"YLMOBILE_HOME", w.folder()}, {"YL_FOLDER", disk.path()}};
        if (!fileLimit.isEmpty())
            env.insert("YL_FILE_LIMIT", fileLimit);
        const ChildOutcome child = ChildProcess::runChildOnSmallDisk("backup to a full disk", disk.path(), diskKb, env);
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        const QStringList lines = child.output.split(u'\n');
        QCOMPARE(lines.mid(0, 3),
                 QStringList{"备份失败！"} + told.arg(QDir::toNativeSeparators(disk.path() + "/Mo_20260120.db")).split(u'\n'));
        QVERIFY(lines[3].startsWith("详细信息："));
        QCOMPARE(lines.mid(4), (QStringList{"1", "2026-01-19  09:00:00", "", ""}));
        CreateDataModule();
    }
};

MAINTENANCE_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
