/*
 * Checks compaction and the clearing of the document tables in a fresh TestWorld from
 * MaintenanceFixture. The compaction tests fill the books with long colours and then delete them,
 * so there are free pages to reclaim. They hook the point "compaction: copied" with HeldMidWork to
 * act while the copy runs. The clearing test fills every table and may plant a trigger that aborts
 * deletes on one table, then checks that the listed tables are all emptied or none is.
 */
#include "BooksLock.h"
#include "MaintenanceFixture.h"

// Compaction of the books and the clearing of their documents.
class TestCompaction : public MaintenanceFixture {
    Q_OBJECT

private slots:
    void compactionRunsOnlyAfterYes_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("compacted");
        QTest::newRow("yes") << true << int(Mb::IdYes)
                             << QStringList{"确实要压缩数据库文件吗？", "数据库压缩成功！"} << true;
        QTest::newRow("no") << true << int(Mb::IdNo) << QStringList{"确实要压缩数据库文件吗？"} << false;
        QTest::newRow("no right") << false << int(Mb::IdYes) << QStringList{"对不起，您没有这个权限！"} << false;
    }
    void compactionRunsOnlyAfterYes()
    {
        QFETCH(bool, right);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, compacted);
        TestWorld w;
        // The new operator's sjwh_sjys is 1 or 0 according to the row's right, and logging in as
        // that operator makes it the user the menu action checks.
        TestWorld::exec("insert into operator (czy, pass, sjwh_sjys) values ('张三', '', ?)", {right ? 1 : 0});
        w.login("张三");
        // Two thousand long colours written in one transaction, then all deleted and the log
        // checkpointed, leave free pages for the compaction to remove.
        DM->Transaction([] {
            for (int i = 0; i < 2000; ++i)
                addColour(QStringLiteral("颜色%1").arg(i) + QString(200, u'x'));
        });
        TestWorld::exec("delete from ys");
        TestWorld::exec("pragma wal_checkpoint(truncate)");
        QVERIFY(TestWorld::scalar("pragma freelist_count").toInt() > 0);

        TfrmMain main;
        w.messages.answers << answer;
        bool held = false;
        // This is reached only when the compaction runs. For the "no" and "no right" rows it never
        // fires, so held stays false and matches compacted.
        HeldMidWork work("compaction: copied", [&] {
            TWorkProgress* progress = main.findChild<TWorkProgress*>();
            held = progress && progress->isVisible() && !progress->close();
        });
        main.Menu_data_compressClick();
        QCOMPARE(w.messages.texts(), texts);
        QCOMPARE(held, compacted);
        QVERIFY(!main.findChild<TWorkProgress*>());
        QCOMPARE(TestWorld::scalar("pragma freelist_count").toInt() == 0, compacted);
        QVERIFY(DM->ADOC1.Connected());
    }

    // Compaction runs beside the window with the books closed: a write
    // meanwhile is refused, the bar follows the copy, and every row stays,
    // the last ones written too.
    void compactionKeepsEveryRow()
    {
        TestWorld w;
        addManyColours(4000, 2000);
        addColour("午夜黑");
        // The count is taken after 午夜黑 is added, so the later comparison also shows that the
        // refused 星空蓝 added nothing.
        const qint64 colours = TestWorld::count("ys");
        QVERIFY(TestWorld::scalar("pragma freelist_count").toInt() > 1000);
        bool refused = false;
        // A write while the books are closed for the copy must throw DbError, and refused records
        // that it did.
        HeldMidWork work("compaction: copied", [&] {
            try {
                addColour("星空蓝");
            } catch (const DbError&) {
                refused = true;
            }
        });
        // The running copy holds the books: after the compaction, their new file.
        BooksLock held;
        QCOMPARE(held.take(DataMaintenance::MainDatabaseFile()).outcome, BooksLock::Outcome::Taken);
        // The old file's stat is taken before the file is replaced, so descriptorsOf can
        // afterwards count who still has it open.
        const struct stat replaced = fileOf(DataMaintenance::MainDatabaseFile());
        QList<int> shown;
        DataMaintenance::Compact([&](int percent) { shown << percent; });
        // The program works on in the compacted books; nothing of it holds the
        // old file any more, so the disk has its room back at once.
        QCOMPARE(descriptorsOf(replaced), 0);
        QVERIFY(held.holds(DataMaintenance::MainDatabaseFile()));
        // A second lock on the compacted books fails, which shows the held lock now applies to the
        // new file.
        QCOMPARE(BooksLock().take(DataMaintenance::MainDatabaseFile()).outcome, BooksLock::Outcome::HeldByAnother);
        QVERIFY(work.offThisThread());
        QVERIFY(work.turnedMeanwhile());
        QVERIFY(refused);
        QVERIFY2(movesThrough(shown), qPrintable(QDebug::toString(shown)));
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(TestWorld::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(TestWorld::scalar("pragma freelist_count").toInt(), 0);
        QCOMPARE(TestWorld::count("ys"), colours);
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 0);
        // Masking with 0x0FFF drops the owner flags Qt reports beside the user, group and other
        // bits, leaving only the bits compared with kOwnerFile.
        QCOMPARE(QFile::permissions(DataMaintenance::MainDatabaseFile()) & 0x0FFF, kOwnerFile);
        QVERIFY(!QFile::exists(DataMaintenance::MainDatabaseFile() + ".compact"));
        VERIFY_BOOKS();
    }

    void clearingEmptiesTheDocumentTablesOnly_data()
    {
        QTest::addColumn<QString>("failAt");        // a table whose delete fails; "" for none
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("cleared");
        const QString question = "数据库初始化后，将删除上述所有数据表资料！\n\n但保留基本设置信息！是否确认？";
        QTest::newRow("yes") << "" << int(Mb::IdYes) << QStringList{question, "数据初始化成功！"} << true;
        QTest::newRow("no") << "" << int(Mb::IdNo) << QStringList{question} << false;
        // A trigger on kcxx aborts its delete, so the whole clearing must fail with the
        // goods-table message and leave every table as it was.
        QTest::newRow("goods table fails: nothing is deleted")
            << "kcxx" << int(Mb::IdYes) << QStringList{question, "商品资料数据表初始化失败！"} << false;
        // ygz_tc_info is the last name in the emptied set, and its failure must still leave
        // nothing deleted.
        QTest::newRow("last table fails: nothing is deleted")
            << "ygz_tc_info" << int(Mb::IdYes) << QStringList{question, "员工提成信息表初始化失败！"} << false;
    }
    void clearingEmptiesTheDocumentTablesOnly()
    {
        QFETCH(QString, failAt);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, cleared);
        static const QSet<QString> emptied = {
            "dbd", "dbinfo", "ghsfld", "ghsflinfo", "ghsjbd", "ghsjbfldtemp", "ghsjbinfo", "ghsyfkinfo", "ghsyfyt",
            "ghsytk", "ghsytkinfo", "kcxx", "khfld", "khflinfo", "khjbd", "khjbfldtemp", "khjbinfo", "khyfk",
            "khyfkinfo", "khyskinfo", "khysyf", "pdd", "pddinfo", "rkd", "rkinfo", "spch", "sprkinfo", "spzhd",
            "tempygb", "thd", "thinfo", "wxd", "wxdinfo", "xsd", "xsinfo", "xsjl", "xsspinfo", "xsthd", "xsthinfo",
            "ygz", "ygz_info", "ygz_jc_info", "ygz_tc_info"};
        TestWorld w;
        QSqlQuery tables(QSqlDatabase::database("ADOC1"));
        QVERIFY(tables.exec("select name from sqlite_master where type='table' and name not like 'sqlite_%'"));
        QStringList all;
        while (tables.next())
            all << tables.value(0).toString();
        tables.finish();
        QHash<QString, qint64> before;
        // Each empty table gets one row, so that whether it was emptied or kept can be seen.
        for (const QString& t : all) {
            if (TestWorld::count(t) == 0)
                fillOneRow(t);
            before[t] = TestWorld::count(t);
        }
        // These three tables are filled through the scratch connection and must still hold their
        // one row afterwards.
        for (const char* t : {"templssp", "temp_xsinfo", "gdinfo"})
            fillOneRow(QString::fromLatin1(t), true);
        TestWorld::exec("update baseset set RK_Max=17, XS_Max=4");
        if (!failAt.isEmpty())
            TestWorld::exec("create trigger refuse before delete on " + failAt +
                            " begin select raise(abort, 'refused'); end");
        // Both the expected set and the program's list must hold 43 names, so a table added to
        // only one side shows up here.
        QCOMPARE(emptied.size(), 43);
        QCOMPARE(DataMaintenance::ClearedTables().size(), 43);

        Tfrmdataclearall dlg;
        w.messages.answers << answer;
        dlg.BitBtn1Click();
        QCOMPARE(w.messages.texts(), texts);
        // The expected flags are 36 when only the question was shown, 64 after success and 16
        // after the failure message.
        QCOMPARE(w.messages.shown.last().flags, texts.size() == 1 ? 36 : (cleared ? 64 : 16));
        QCOMPARE(dlg.result() == QDialog::Accepted, cleared);
        // Each table is either emptied, when cleared and in the set, or holds exactly its count
        // from before. The table's name is reported on failure.
        for (const QString& t : all)
            QVERIFY2(TestWorld::count(t) == ((cleared && emptied.contains(t)) ? 0 : before[t]), qPrintable(t));
        QCOMPARE(TestWorld::scalar("select RK_Max from baseset").toInt(), 17);
        for (const char* t : {"templssp", "temp_xsinfo", "gdinfo"})
            QCOMPARE(TestWorld::count(t, {}, {}, true), 1);
    }
};

MAINTENANCE_TEST_MAIN(TestCompaction)
#include "tst_compaction.moc"
