#include "BooksLock.h"
#include "MaintenanceFixture.h"

// Restore: a chosen file checked and put in the place of the books, and the files refused.
class TestRestore : public MaintenanceFixture {
    Q_OBJECT

private slots:
    // A file that is not a sound database of this program is refused, and
    // nothing changes, the chosen file neither. A damaged one of this program
    // (its schema names every table and column of the books) is told as
    // damaged, naming the file and what the check found first; any other file
    // as another program's, a damaged one of another program too. A file cut
    // short (shorter than its header says, as an interrupted copy leaves it)
    // is told as such with both sizes: as a damaged one of this program where
    // its schema names the books' tables, else as an incomplete database.
    void restoreRefusesWhatIsNotOurDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");   // "%1" for the chosen file
        QTest::addColumn<QString>("finding");   // a pattern of what follows the message; empty: nothing
                                                // (<size> and <named>: the file's size and its header's)
        const QString notOurs = "所选文件不是本系统的数据库文件，不能恢复！";
        const QString damaged = "所选文件【%1】是本系统的数据库文件，但是已经损坏，不能恢复！\n请选择另一个备份文件。\n"
                                "检查发现的第一处损坏：";
        const QString incomplete = "所选文件【%1】不是完整的数据库文件，不能恢复！\n请选择另一个备份文件。\n";
        const QString cut = "文件不完整：只有<size>字节，而文件头记载的大小是<named>字节（可能是复制时被中断）";
        QTest::newRow("text file") << "text" << notOurs << "";
        QTest::newRow("empty file") << "empty" << notOurs << "";
        QTest::newRow("database of another program") << "other" << notOurs << "";
        QTest::newRow("damaged database of another program") << "other damaged" << notOurs << "";
        QTest::newRow("older layout") << "old" << notOurs << "";
        QTest::newRow("only the settings row") << "shell" << notOurs << "";
        QTest::newRow("a table missing") << "drop table kcxx" << notOurs << "";
        QTest::newRow("a column missing") << "alter table wxd drop column lxdh" << notOurs << "";
        QTest::newRow("an index that disagrees with its table")
            << "stale index" << damaged << "row \\d+ missing from index ux_splb_lb_name";
        QTest::newRow("a page no table or index uses") << "unused page" << damaged << "Page \\d+ is never used";
        QTest::newRow("a torn page") << "torn page" << damaged << ".*\\bpage \\d+\\b.*";
        QTest::newRow("a backup cut short by a page") << "cut by a page" << damaged << cut;
        QTest::newRow("a backup cut to half") << "cut to half" << damaged << cut;
        QTest::newRow("a backup cut short by some bytes") << "cut by some bytes" << damaged << cut;
        QTest::newRow("books in write-ahead-log mode cut short") << "cut by a page, log mode" << damaged << cut;
        QTest::newRow("a database of another program cut short") << "other cut by a page" << incomplete << cut;
        // SQLite goes by the file's size where the header's count of pages was
        // not kept: the schema names an index whose page is gone.
        QTest::newRow("a backup cut short whose header's count is stale") << "cut by a page, count stale" << notOurs << "";
        QTest::newRow("the database in use") << "main" << "所选文件就是正在使用的数据库文件，不能恢复！" << "";
        QTest::newRow("the database in use by another name") << "hard-linked" << "所选文件就是正在使用的数据库文件，不能恢复！" << "";
    }
    void restoreRefusesWhatIsNotOurDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, finding);
        TestWorld w;
        Ends ends;
        addColour("午夜黑");
        QString file = w.folder() + "/chosen.db";
        // Makes the index of table in file hold the rows as they were before
        // change: out of the schema while the rows change, back as it was after.
        const auto staleIndex = [&](const QString& index, const QString& table, const QString& change) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("select rootpage, sql from sqlite_master where name='" + index + "'") && q.next());
            const int root = q.value(0).toInt();
            const QString sql = q.value(1).toString();
            q.finish();
            QVERIFY(q.exec("pragma writable_schema=on"));
            QVERIFY(q.exec("delete from sqlite_master where name='" + index + "'"));
            db.close();
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(change));
            QSqlQuery back(db);
            QVERIFY(back.exec("pragma writable_schema=on"));
            back.prepare("insert into sqlite_master values ('index', ?, ?, ?, ?)");
            back.addBindValue(index);
            back.addBindValue(table);
            back.addBindValue(root);
            back.addBindValue(sql);
            QVERIFY(back.exec());
            db.close();
            QCOMPARE(TestWorld::scalarIn(file, "pragma quick_check").toString(), QStringLiteral("ok"));
            QVERIFY(TestWorld::scalarIn(file, "pragma integrity_check").toString() != "ok");
        };
        // Writes bytes into file at offset.
        const auto overwrite = [&](qint64 offset, const QByteArray& bytes) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size());
        };
        if (kind == "text" || kind == "empty") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == "text")
                f.write(QByteArray("not a database at all, just some words of text\n").repeated(200));
        } else if (kind == "other" || kind == "other damaged" || kind == "other cut by a page") {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
                db.setDatabaseName(file);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec("create table things (a text)"));
                QVERIFY(QSqlQuery(db).exec("create index things_a on things (a)"));
                QVERIFY(QSqlQuery(db).exec("insert into things values ('a'), ('b'), ('c')"));
                db.close();
            }
            QSqlDatabase::removeDatabase("make");
            if (kind == "other damaged")
                staleIndex("things_a", "things", "update things set a = a || '旧'");
        } else if (kind.startsWith("cut ")) {
            file = DataMaintenance::Backup(w.folder() + "/");
            if (kind.endsWith("log mode")) {
                // As the books are kept: copied by hand, they carry the mode with them.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
                db.setDatabaseName(file);
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec("pragma journal_mode=wal"));
                QVERIFY(QSqlQuery(db).exec("update ys set ys = ys where ys='午夜黑'"));
                db.close();
                QVERIFY(!QFileInfo::exists(file + "-wal"));
            }
        } else if (kind == "shell") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("create table baseset (ver text)"));
            QVERIFY(QSqlQuery(db).exec("insert into baseset values ('3.0')"));
            db.close();
        } else if (kind == "stale index") {
            // The goods categories renamed behind the back of their index, which
            // still holds the old names: every page is in its place all the same.
            file = DataMaintenance::Backup(w.folder() + "/");
            staleIndex("ux_splb_lb_name", "splb", "update splb set lb_name = lb_name || '旧'");
        } else if (kind == "unused page") {
            // Pages set free, then the file's list of free pages forgotten: they belong to nothing.
            file = DataMaintenance::Backup(w.folder() + "/");
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("create table spare (x)"));
            QVERIFY(QSqlQuery(db).exec("insert into spare values (zeroblob(100000))"));
            QVERIFY(QSqlQuery(db).exec("drop table spare"));
            db.close();
            overwrite(32, QByteArray(8, '\0'));
            QCOMPARE(TestWorld::scalarIn(file, "pragma integrity_check(ys)").toString(), QStringLiteral("ok"));
        } else if (kind == "torn page") {
            // The colours' page written only in its first half, as a power cut may leave it.
            file = DataMaintenance::Backup(w.folder() + "/");
            const qint64 page = TestWorld::scalarIn(file, "pragma page_size").toLongLong();
            const qint64 root = TestWorld::scalarIn(file, "select rootpage from sqlite_master where name='ys'").toLongLong();
            overwrite((root - 1) * page + page / 2, QByteArray(page / 2, '\0'));
        } else if (kind == "old" || kind.contains(' ')) {
            DataMaintenance::Backup(w.folder() + "/");
            file = w.folder() + "/Mo_20260120.db";
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(kind == "old" ? "update baseset set ver='2.0'" : kind));
            db.close();
        } else if (kind == "hard-linked") {
            QCOMPARE(::link(QFile::encodeName(DataMaintenance::MainDatabaseFile()), QFile::encodeName(file)), 0);
        } else {
            file = DataMaintenance::MainDatabaseFile();
        }
        QSqlDatabase::removeDatabase("make");
        // Cut short as an interrupted copy leaves it; the header names the whole.
        qint64 size = 0, named = 0;
        if (kind.contains("cut ")) {
            const qint64 page = TestWorld::scalarIn(file, "pragma page_size").toLongLong();
            named = page * TestWorld::scalarIn(file, "pragma page_count").toLongLong();
            QCOMPARE(QFileInfo(file).size(), named);
            size = kind.endsWith("half") ? named / 2 : named - (kind.endsWith("some bytes") ? 100 : page);
            QVERIFY(QFile::resize(file, size));
            if (kind.endsWith("count stale"))
                overwrite(92, QByteArray(4, '\xff'));
        }
        const auto bytes = [](qint64 n) {
            return QRegularExpression::escape(QLocale(QLocale::Chinese, QLocale::China).toString(n));
        };
        finding.replace("<size>", bytes(size)).replace("<named>", bytes(named));
        const bool theBooks = kind == "main" || kind == "hard-linked";
        const QByteArray chosen = theBooks ? QByteArray() : contentsOf(file);

        Tfrmdatarestore dlg;
        dlg.RestorePathEdt->setText(file);
        dlg.BackBtnClick();
        const QStringList texts = w.messages.texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], "恢复数据将导致现在的数据文件被覆盖，确认吗？");
        if (!theBooks)
            QVERIFY(contentsOf(file) == chosen);
        const QString refusal = message.contains("%1") ? message.arg(QDir::toNativeSeparators(file)) : message;
        QVERIFY2(texts[1].startsWith(refusal), qPrintable(texts[1]));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(finding)).match(texts[1].mid(refusal.size())).hasMatch(),
                 qPrintable(texts[1]));
        QCOMPARE(w.messages.shown.last().flags, 48);
        QVERIFY(ends.codes.isEmpty());
        // The bar that ran during the check does not stay full as if the work were done.
        QVERIFY(dlg.ProgressBar1->isHidden());
        QVERIFY(dlg.ProgressBar1->value() < dlg.ProgressBar1->minimum());
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QString());
        QVERIFY(!QDir(DataFolder::file("backup")).exists() || QDir(DataFolder::file("backup")).isEmpty());
        VERIFY_BOOKS();
    }

    void restorePutsABackupInPlaceAndEndsTheProgram()
    {
        TestWorld w;
        Ends ends;
        Choices choices;
        addColour("午夜黑");
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        addColour("星空蓝"); // entered after the backup: gone after the restore
        choices.answers << backup;

        Tfrmdatarestore dlg;
        QCOMPARE(dlg.Lbllastrestore->text(), QStringLiteral("暂时还未恢复过数据"));
        dlg.PathSearchBtnClick();
        QCOMPARE(choices.asked[0].kind, FileChoice::OpenFile);
        QCOMPARE(choices.asked[0].filter, QStringLiteral("数据库文件(*.db)"));
        QCOMPARE(choices.asked[0].startFolder, QDir::toNativeSeparators(DataFolder::file("backup") + "/"));
        QCOMPARE(dlg.RestorePathEdt->text(), QDir::toNativeSeparators(backup));

        // Declined first: nothing happens.
        w.messages.answers << Mb::IdNo;
        dlg.BackBtnClick();
        QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 1);

        // The running copy holds the books: after the restore, their new file.
        BooksLock lock;
        QCOMPARE(lock.take(DataMaintenance::MainDatabaseFile()).outcome, BooksLock::Outcome::Taken);
        const struct stat replaced = fileOf(DataMaintenance::MainDatabaseFile());
        // The copies run beside the window, the bar moving with them, the dialog held open.
        w.messages.clear();
        dlg.show();
        QSignalSpy bar(dlg.ProgressBar1, &QProgressBar::valueChanged);
        bool held = false;
        HeldMidWork work("copy: a step written",
                         [&] { held = !dlg.close() && dlg.isVisible() && !dlg.BackBtn->isEnabled(); });
        dlg.BackBtnClick();
        QVERIFY(work.offThisThread());
        QVERIFY(work.turnedMeanwhile());
        QVERIFY(held);
        QVERIFY2(movesThrough(valuesOf(bar)), qPrintable(QDebug::toString(valuesOf(bar))));
        QCOMPARE(w.messages.texts(),
                 (QStringList{"恢复数据将导致现在的数据文件被覆盖，确认吗？", "数据恢复成功！请重新登陆软件。"}));
        QCOMPARE(w.messages.shown.last().flags, 64);
        QCOMPARE(ends.codes, QList<int>{0});
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(descriptorsOf(replaced), 0);
        QVERIFY(lock.holds(DataMaintenance::MainDatabaseFile()));
        QCOMPARE(BooksLock().take(DataMaintenance::MainDatabaseFile()).outcome, BooksLock::Outcome::HeldByAnother);
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 0);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QStringLiteral("2026-01-20  10:00:00"));
        // The chosen file is untouched; the replaced books are kept beside the backups.
        QCOMPARE(TestWorld::scalarIn(backup, "select LastRestoreDate from baseset").toString(), QString());
        const QStringList kept = QDir(DataFolder::file("backup")).entryList({"*.db"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(TestWorld::scalarIn(DataFolder::file("backup/" + kept[0]), "select count(*) from ys where ys='星空蓝'").toInt(), 1);
        VERIFY_BOOKS();
    }

    // Each restore keeps the books it replaced, even two within one second.
    void restoresKeepEveryReplacedCopy()
    {
        TestWorld w;
        Ends ends;
        addColour("午夜黑");
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        QStringList kept;
        for (const QString colour : {"星空蓝", "月光白"}) {
            addColour(colour);
            QString copy;
            QCOMPARE(DataMaintenance::Restore(backup, &copy), DataMaintenance::RestoreResult::Restored);
            kept << copy;
            QCOMPARE(TestWorld::scalarIn(copy, "select count(*) from ys where ys=" + QStringLiteral("'%1'").arg(colour)).toInt(), 1);
            QCOMPARE(TestWorld::count("ys", "ys=?", {colour}), 0);
        }
        QVERIFY(kept[0] != kept[1]);
        QCOMPARE(QDir(DataFolder::file("backup")).entryList({"BeforeRestore_*"}, QDir::Files).size(), 2);
        QCOMPARE(QFile::permissions(kept[1]) & 0x0FFF, kOwnerFile);
    }

    // A file whose program was killed before it wrote its log back (another
    // folder's books, forty colours committed and still in their log) is
    // restored with every one of them; the file and its log are only read.
    // While that program still has it open, the file is refused.
    void restoreTakesTheChosenFileWithItsLog()
    {
        TestWorld w;
        Ends ends;
        const QString other = w.folder() + "/other shop";
        QVERIFY(QDir().mkpath(other));
        const QString chosen = other + "/ylmobile.db";
        QVERIFY(QFile::copy(DataMaintenance::Backup(w.folder() + "/"), chosen));

        const std::unique_ptr<QProcess> program =
            ChildProcess::startChild("write and stop", {{"YL_FILE", chosen}, {"YL_STAY", "1"}});
        QVERIFY(program->waitForReadyRead(30000));
        QCOMPARE(program->readAllStandardOutput(), QByteArray("ready\n"));
        QCOMPARE(refusalOf([&] { DataMaintenance::Restore(chosen); }), inUse(chosen));
        QCOMPARE(TestWorld::count("ys", "ys like '别店颜色%'"), 0);
        program->kill();
        QVERIFY(program->waitForFinished());

        QVERIFY(QFileInfo(chosen + "-wal").size() > 0);
        const QStringList files = QDir(other).entryList(QDir::Files | QDir::Hidden);
        const QByteArray file = contentsOf(chosen), log = contentsOf(chosen + "-wal");
        QCOMPARE(DataMaintenance::Restore(chosen), DataMaintenance::RestoreResult::Restored);
        QCOMPARE(TestWorld::count("ys", "ys like '别店颜色%'"), 40);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QStringLiteral("2026-01-20  10:00:00"));
        QCOMPARE(QDir(other).entryList(QDir::Files | QDir::Hidden), files);
        QVERIFY(contentsOf(chosen) == file);
        QVERIFY(contentsOf(chosen + "-wal") == log);
        QCOMPARE(unfinished(w.folder()), QStringList());
        VERIFY_BOOKS();
    }

    // A file chosen under the name a restore's copy is staged under is restored
    // from, and stays as it was.
    void restoreFromTheStagingNameKeepsTheChosenFile()
    {
        TestWorld w;
        Ends ends;
        addColour("午夜黑");
        const QString chosen = DataMaintenance::MainDatabaseFile() + ".restore";
        QVERIFY(QFile::copy(DataMaintenance::Backup(w.folder() + "/"), chosen));
        addColour("星空蓝");
        const QByteArray before = contentsOf(chosen);
        QCOMPARE(refusalOf([&] {
                     QCOMPARE(DataMaintenance::Restore(chosen), DataMaintenance::RestoreResult::Restored);
                 }),
                 QString());
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 0);
        QVERIFY(contentsOf(chosen) == before);
        VERIFY_BOOKS();
    }

    // A file chosen under a name like those of the program's own copies, whose
    // program was killed with forty colours committed and still in its log, is
    // restored with every one of them; the file, its log and the log's index
    // stay as they were.
    void restoreFromACopysNameTakesEveryRowAndKeepsTheFile_data()
    {
        QTest::addColumn<QString>("name"); // in the data folder
        QTest::newRow("a restore's copy") << "ylmobile.db.restore";
        QTest::newRow("a restore's second copy") << "ylmobile.db.restore2";
        QTest::newRow("a compaction's copy") << "ylmobile.db.compact";
        QTest::newRow("an unfinished backup") << "backup/Mo_20260119.db.tmp";
        QTest::newRow("an unfinished kept copy") << "backup/BeforeRestore_20260119_090000.db.tmp";
        QTest::newRow("a name of the shop's own") << "backup/shop notes.db.tmp";
    }
    void restoreFromACopysNameTakesEveryRowAndKeepsTheFile()
    {
        QFETCH(QString, name);
        TestWorld w;
        Ends ends;
        QVERIFY(QDir().mkpath(DataFolder::file("backup")));
        const QString chosen = DataFolder::file(name);
        QVERIFY(QFile::copy(DataMaintenance::Backup(w.folder() + "/"), chosen));
        const ChildOutcome writer = ChildProcess::runChild("write and stop", {{"YL_FILE", chosen}});
        QVERIFY2(writer.killed, qPrintable(writer.errors));
        QMap<QString, QByteArray> files;
        for (const QString& f : {chosen, chosen + "-wal", chosen + "-shm"})
            files[f] = contentsOf(f);
        QVERIFY(files[chosen + "-wal"].size() > 0);

        QCOMPARE(refusalOf([&] {
                     QCOMPARE(DataMaintenance::Restore(chosen), DataMaintenance::RestoreResult::Restored);
                 }),
                 QString());
        QCOMPARE(TestWorld::count("ys", "ys like '别店颜色%'"), 40);
        for (auto f = files.cbegin(); f != files.cend(); ++f)
            QVERIFY2(QFileInfo::exists(f.key()) && contentsOf(f.key()) == f.value(), qPrintable(f.key()));
        VERIFY_BOOKS();
    }

    // The bar of a restore moves on while the copy of the chosen file is
    // checked, which looks every row up in each index of its table and takes
    // the longest of the work.
    void restoresBarMovesWhileTheCopyIsChecked()
    {
        TestWorld w;
        Ends ends;
        addManyColours(4000, 200);
        const QString chosen = DataMaintenance::Backup(w.folder() + "/");
        QList<int> shown;
        // How many values the bar had taken when the work reached a point.
        QMap<QString, qsizetype> shownBy;
        StopPoint::setHandler([&](const char* name) {
            const QString point = QString::fromLatin1(name);
            if (point != "restore: chosen file copied" && point != "restore: chosen file checked")
                return;
            std::atomic<bool> told{false};
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    shownBy[point] = shown.size();
                    told = true;
                },
                Qt::QueuedConnection);
            while (!told)
                QThread::msleep(1);
        });
        const auto result = DataMaintenance::Restore(chosen, nullptr, [&](int percent) { shown << percent; });
        StopPoint::setHandler(nullptr);
        QCOMPARE(result, DataMaintenance::RestoreResult::Restored);
        QVERIFY2(movesThrough(shown), qPrintable(QDebug::toString(shown)));
        QVERIFY2(shownBy["restore: chosen file checked"] - shownBy["restore: chosen file copied"] >= 10,
                 qPrintable(QDebug::toString(shown) + QDebug::toString(shownBy)));
        VERIFY_BOOKS();
    }

    // Another program keeps the chosen file open in rollback-journal mode and
    // commits every 20 ms: the restore reads the file as SQLite's own readers
    // do, the program's commits wait while the file is copied, and the books
    // restored are whole, every index agreeing with its table.
    void restoreFromAFileAnotherProgramWrites()
    {
        TestWorld w;
        Ends ends;
        addManyColours(4000, 2000);
        const QString chosen = w.folder() + "/other shop.db";
        QVERIFY(QFile::copy(DataMaintenance::Backup(w.folder() + "/"), chosen));
        const QString count = w.folder() + "/commits";
        const std::unique_ptr<QProcess> writer =
            ChildProcess::startChild("keep writing", {{"YL_FILE", chosen}, {"YL_COUNT", count}});
        const auto commits = [&] { return contentsOf(count).toInt(); };
        QTRY_VERIFY_WITH_TIMEOUT(commits() > 0, 20000);
        // After each part of the chosen file copied, the copy gives the program
        // half a second for one more commit, until once it makes none.
        std::atomic<qint64> reached{0};
        std::atomic<int> committedMeanwhile{0};
        bool waiting = true;
        StopPoint::setHandler([&](const char* name) {
            if (qstrcmp(name, "restore: a part of the chosen file copied") != 0 || !waiting)
                return;
            ++reached;
            const int before = commits();
            QDeadlineTimer deadline(500);
            while (commits() == before && !deadline.hasExpired())
                QThread::msleep(5);
            waiting = commits() > before;
            committedMeanwhile += commits() - before;
        });
        DataMaintenance::RestoreResult result{};
        const QString refusal = refusalOf([&] { result = DataMaintenance::Restore(chosen); });
        StopPoint::setHandler(nullptr);
        writer->kill();
        writer->waitForFinished();
        const QByteArray meanwhile = QByteArray::number(int(committedMeanwhile)) + " commits during the copy";
        QVERIFY2(refusal.isEmpty(), meanwhile + "; " + refusal.toUtf8());
        QVERIFY2(result == DataMaintenance::RestoreResult::Restored, meanwhile + "; not taken for the shop's books");
        QCOMPARE(TestWorld::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
        QVERIFY(reached > 0);
        // The count of a commit that ended as the copy began may come after it.
        QVERIFY2(committedMeanwhile <= 1, meanwhile);
        VERIFY_BOOKS();
    }

    // Where the chosen file, its log or its journal is a special file (a FIFO,
    // a device), the restore is refused at once, naming it: nothing waits on
    // it, and the books stay as they were.
    void restoreRefusesASpecialFile_data()
    {
        QTest::addColumn<QString>("beside"); // "" for the chosen file itself, or which of its files
        QTest::addColumn<QString>("kind");
        QTest::newRow("the chosen file a FIFO") << "" << "fifo";
        QTest::newRow("its log a FIFO") << "-wal" << "fifo";
        QTest::newRow("its journal a FIFO") << "-journal" << "fifo";
        QTest::newRow("the chosen file a device") << "" << "device";
    }
    void restoreRefusesASpecialFile()
    {
        QFETCH(QString, beside);
        QFETCH(QString, kind);
        TestWorld w;
        Ends ends;
        addColour("午夜黑");
        const QString backup = DataMaintenance::Backup(w.folder() + "/");
        const QString chosen = w.folder() + "/chosen.db";
        if (!beside.isEmpty())
            QVERIFY(QFile::copy(backup, chosen));
        const QString special = kind == "device" ? QStringLiteral("/dev/null") : chosen + beside;
        if (kind == "device")
            QVERIFY(QFile::link(special, chosen));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0600), 0);
        // Should the restore open the FIFO and wait, this gives it an end, as a
        // program that writes nothing into it would.
        std::atomic<bool> done{kind != "fifo"}, waited{false};
        std::thread unblock([&] {
            while (!done) {
                const int fd = ::open(QFile::encodeName(special).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    waited = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const QString refusal = refusalOf([&] { DataMaintenance::Restore(chosen); });
        done = true;
        unblock.join();
        QVERIFY2(!waited, "the restore opened the FIFO and waited on it");
        QCOMPARE(refusal, "无法读取文件【" + QDir::toNativeSeparators(special) + "】，因为它是一个特殊文件，不是普通的文件！");
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QString());
        QCOMPARE(unfinished(w.folder()), QStringList());
    }

    // A file the program has open itself, by whichever name, is refused by
    // name and never opened: closing it would drop the locks the program's
    // connections hold on it, and another program could then take the file
    // out of write-ahead-log mode or reset its log under them. So is a chosen
    // file whose journal is such a file. The books and the scratch file keep
    // their locks.
    void restoreRefusesTheProgramsOwnFiles_data()
    {
        QTest::addColumn<QString>("chosen");    // in the data folder
        QTest::addColumn<QString>("linked");    // a file of the data folder the chosen one is a hard link of
        QTest::addColumn<QString>("message");   // its first line, "%1" for the data folder
        QTest::addColumn<int>("flags");
        const QString scratch = "所选文件就是正在使用的临时数据库文件【%1/temp.db】，不能恢复！";
        QTest::newRow("the scratch file") << "temp.db" << "" << scratch << 48;
        QTest::newRow("the scratch file by another name") << "scratch.db" << "temp.db" << scratch << 48;
        QTest::newRow("the scratch file's log")
            << "temp.db-wal" << "" << "所选文件就是正在使用的临时数据库文件【%1/temp.db】的日志文件【%1/temp.db-wal】，不能恢复！"
            << 48;
        QTest::newRow("the scratch file's log index")
            << "temp.db-shm" << ""
            << "所选文件就是正在使用的临时数据库文件【%1/temp.db】的日志索引文件【%1/temp.db-shm】，不能恢复！" << 48;
        QTest::newRow("the books' log")
            << "ylmobile.db-wal" << ""
            << "所选文件就是正在使用的数据库文件【%1/ylmobile.db】的日志文件【%1/ylmobile.db-wal】，不能恢复！" << 48;
        QTest::newRow("the books' log index by another name")
            << "index.db" << "ylmobile.db-shm"
            << "所选文件就是正在使用的数据库文件【%1/ylmobile.db】的日志索引文件【%1/ylmobile.db-shm】，不能恢复！" << 48;
        QTest::newRow("a file whose journal is the scratch file's log index")
            << "chosen.db" << ""
            << "无法读取文件【%1/chosen.db-journal】，因为它就是本程序正在使用的文件【%1/temp.db-shm】！" << 16;
    }
    void restoreRefusesTheProgramsOwnFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, linked);
        QFETCH(QString, message);
        QFETCH(int, flags);
        TestWorld w;
        Ends ends;
        addColour("午夜黑");
        const QString file = DataFolder::file(chosen);
        if (!linked.isEmpty())
            QCOMPARE(::link(QFile::encodeName(DataFolder::file(linked)), QFile::encodeName(file)), 0);
        if (chosen == "chosen.db") {
            QVERIFY(QFile::copy(DataMaintenance::Backup(w.folder() + "/"), file));
            QCOMPARE(::link(QFile::encodeName(DataFolder::file("temp.db-shm")), QFile::encodeName(file + "-journal")), 0);
        }

        Tfrmdatarestore dlg;
        dlg.RestorePathEdt->setText(file);
        dlg.BackBtnClick();
        for (const char* database : {"temp.db", "ylmobile.db"}) {
            const ChildOutcome other = ChildProcess::runChild("try the locks", {{"YL_FILE", DataFolder::file(database)}});
            QVERIFY2(other.exitCode == 0 && !other.killed, qPrintable(other.errors));
            QCOMPARE(other.output, QStringLiteral("file locked: 1\nindex locked: 1\njournal mode: kept\n"));
        }
        QCOMPARE(w.messages.texts().size(), 2);
        QCOMPARE(w.messages.texts()[1].section(u'\n', 0, 0), message.arg(QDir::toNativeSeparators(w.folder())));
        QCOMPARE(w.messages.shown.last().flags, flags);
        QVERIFY(ends.codes.isEmpty());
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QString());
        QCOMPARE(unfinished(w.folder()), QStringList());
    }

    // A restore whose books cannot be opened again once the chosen file has
    // taken their place (here the disk filled meanwhile) says what is true: the
    // books are the chosen file now, and the replaced ones are kept, where; the
    // program ends. With room again it starts on the restored books.
    void restoreWhoseBooksCannotBeOpenedAgainSaysSo()
    {
        if (!ChildProcess::ownMountsAvailable())
            QSKIP("this system gives a test process no mount namespace of its own");
        TestWorld w;
        addColour("星空蓝");
        const QString chosen = DataMaintenance::Backup(w.folder() + "/");
        QTemporaryDir disk;
        const ChildOutcome child = ChildProcess::runChildOnSmallDisk(
            "restore, then the disk fills", disk.path(), 8192, {{"YL_FOLDER", disk.path()}, {"YL_CHOSEN", chosen}});
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        QStringList lines;
        for (const QString& line : child.output.split(u'\n'))
            if (!line.startsWith("详细信息："))
                lines << line;
        const QString books = QDir::toNativeSeparators(disk.path() + "/ylmobile.db");
        const QString kept = QDir::toNativeSeparators(disk.path() + "/backup/BeforeRestore_20260120_100000.db");
        QCOMPARE(lines, (QStringList{"恢复数据将导致现在的数据文件被覆盖，确认吗？", "[36]",
                                     "数据已恢复，数据库文件【" + books + "】现在就是所选文件的数据，原来的数据已另存为【" +
                                         kept + "】。",
                                     "但是恢复后的数据库无法打开：",
                                     "磁盘空间已满，数据库文件【" + books + "】无法写入！", "请清理磁盘空间后再试。",
                                     "程序将退出，请排除上述问题后重新启动程序。", "[16]",
                                     "ended: 1", "connected: 0",
                                     "next start: 1 0 2026-01-20  10:00:00",
                                     "kept: BeforeRestore_20260120_100000.db", ""}));
    }

    // Where /proc is not mounted (some containers), the chosen file is read
    // all the same and restored.
    void restoreWhereProcIsNotMounted()
    {
        if (!ChildProcess::ownMountsAvailable())
            QSKIP("this system gives a test process no mount namespace of its own");
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizers' runtime reads /proc (the program's own file, its threads), which this child hides");
#endif
        TestWorld w;
        addColour("星空蓝");
        const QString chosen = DataMaintenance::Backup(w.folder() + "/");
        QTemporaryDir folder;
        const ChildOutcome child =
            ChildProcess::runChildWithoutProc("restore", {{"YL_FOLDER", folder.path()}, {"YL_CHOSEN", chosen}});
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        QCOMPARE(child.output.section(u'\n', 0, 1), "restored\n0");
        QCOMPARE(TestWorld::scalarIn(folder.filePath("ylmobile.db"), "select count(*) from ys where ys='星空蓝'").toInt(), 1);
    }

    // A restore that does not fit on the disk, or whose copy of the chosen file
    // goes past the system's limit on the size of the program's files, says so,
    // and the books stay.
    void restoreWithoutRoom_data()
    {
        QTest::addColumn<int>("diskKb");          // a small disk of so many KiB; 0: none
        QTest::addColumn<QString>("fileLimit");   // bytes, empty for none
        QTest::addColumn<QString>("told");        // %1 the books
        QTest::newRow("a full disk") << 2048 << QString()
                                     << "磁盘空间已满，无法写入文件【%1】！\n请清理磁盘空间后再试。\n"
                                        "详细信息：No space left on device\n";
        QTest::newRow("files limited below the chosen file's size")
            << 0 << QString::number(1536 * 1024)
            << "文件【%1】超出了系统允许的文件大小，无法写入！\n请放宽系统对文件大小的限制后再试。\n"
               "详细信息：File too large\n";
    }
    void restoreWithoutRoom()
    {
        QFETCH(int, diskKb);
        QFETCH(QString, fileLimit);
        QFETCH(QString, told);
        if (diskKb > 0 && !ChildProcess::ownMountsAvailable())
            QSKIP("this system gives a test process no mount namespace of its own");
        TestWorld w;
        // A backup of ours, made large by a table of its own.
        const QString chosen = DataMaintenance::Backup(w.folder() + "/");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(chosen);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("create table bulk (b blob)"));
            QVERIFY(q.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                           "insert into bulk select randomblob(4000) from n"));
            db.close();
        }
        QSqlDatabase::removeDatabase("make");
        QTemporaryDir disk;
        QMap<QString, QString> env{{"YL_FOLDER", disk.path()}, {"YL_CHOSEN", chosen}};
        if (!fileLimit.isEmpty())
            env.insert("YL_FILE_LIMIT", fileLimit);
        const ChildOutcome child = diskKb > 0 ? ChildProcess::runChildOnSmallDisk("restore", disk.path(), diskKb, env)
                                              : ChildProcess::runChild("restore", env);
        if (child.exitCode == 3)
            QSKIP("this system does not let a test limit the size of a file");
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        const QString folder = QDir::toNativeSeparators(disk.path());
        QCOMPARE(child.output, told.arg(folder + "/ylmobile.db") +
                                   "1\n"
                                   "temp.db temp.db-shm temp.db-wal ylmobile.db ylmobile.db-shm ylmobile.db-wal ylmobile.ini\n");
    }
};

MAINTENANCE_TEST_MAIN(TestRestore)
#include "tst_restore.moc"
