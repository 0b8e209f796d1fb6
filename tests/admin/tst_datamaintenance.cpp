#include "BaseSet.h"
#include "ChildProcess.h"
#include "Clock.h"
#include "DataFolder.h"
#include "DataMaintenance.h"
#include "DatabaseCopy.h"
#include "FileSizeLimit.h"
#include "FileChooser.h"
#include "MessageService.h"
#include "ProgramEnd.h"
#include "Sql.h"
#include "StopPoint.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "Tfrmdatabackup.h"
#include "Tfrmdataclearall.h"
#include "Tfrmdatarestore.h"
#include "WorkProgress.h"
#include "yldata.h"
#include <QtTest>
#include <QDeadlineTimer>
#include <QSaveFile>
#include <QThread>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Work this program does as a child process (see main()).
int childWork(const QString& work)
{
    if (work == "backup") {
        // A backup an hour after the parent's, killed at the point the parent names.
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(11, 0, 0)));
        CreateDataModule();
        const QByteArray stopAt = qgetenv("YL_STOP_AT");
        StopPoint::setHandler([&](const char* name) {
            if (stopAt == name)
                ::kill(::getpid(), SIGKILL);
        });
        DataMaintenance::Backup(qEnvironmentVariable("YL_BACKUP_FOLDER"));
        return 0;
    }
    if (work == "compact") {
        // A compaction with a colour still in the books' log, killed at the point the parent names.
        CreateDataModule();
        const QByteArray stopAt = qgetenv("YL_STOP_AT");
        StopPoint::setHandler([&](const char* name) {
            if (stopAt == name)
                ::kill(::getpid(), SIGKILL);
        });
        Sql::exec("insert into ys (ys) values ('星空蓝')");
        DataMaintenance::Compact();
        return 0;
    }
    if (work == "restore at a point") {
        // A restore with a colour still in the books' log, killed at the point the parent names.
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(11, 0, 0)));
        CreateDataModule();
        const QByteArray stopAt = qgetenv("YL_STOP_AT");
        StopPoint::setHandler([&](const char* name) {
            if (stopAt == name)
                ::kill(::getpid(), SIGKILL);
        });
        Sql::exec("insert into ys (ys) values ('星空蓝')");
        DataMaintenance::Restore(qEnvironmentVariable("YL_CHOSEN"));
        return 0;
    }
    if (work == "killed at random") {
        // Forty rows committed one by one and still in the books' log, then a
        // backup, restore or compaction killed after as many microseconds as
        // the parent names (or ended before).
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(11, 0, 0)));
        CreateDataModule();
        const QString tag = qEnvironmentVariable("YL_TAG");
        for (int i = 0; i < 40; ++i)
            Sql::exec("insert into ys (ys) values (?)", {tag + QString::number(i)});
        const int after = qEnvironmentVariableIntValue("YL_KILL_AFTER_US");
        std::thread([after] {
            std::this_thread::sleep_for(std::chrono::microseconds(after));
            ::kill(::getpid(), SIGKILL);
        }).detach();
        QElapsedTimer took;
        took.start();
        const QString what = qEnvironmentVariable("YL_WORK");
        if (what == "backup")
            DataMaintenance::Backup(qEnvironmentVariable("YL_BACKUP_FOLDER"));
        else if (what == "restore")
            DataMaintenance::Restore(qEnvironmentVariable("YL_CHOSEN"));
        else
            DataMaintenance::Compact();
        // Not killed: how long the work took, in microseconds.
        std::printf("%lld\n", took.nsecsElapsed() / 1000);
        std::fflush(stdout);
        ::_exit(0);
    }
    if (work == "write and stop") {
        // The program of another data folder: forty colours committed one by one
        // into its books, which stay in their log; then it is killed, or it
        // stays until it is.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other shop");
        db.setDatabaseName(qEnvironmentVariable("YL_FILE"));
        if (!db.open() || !QSqlQuery(db).exec("pragma journal_mode=wal"))
            return 2;
        for (int i = 0; i < 40; ++i) {
            QSqlQuery q(db);
            q.prepare("insert into ys (ys) values (?)");
            q.addBindValue(QStringLiteral("别店颜色%1").arg(i) + qEnvironmentVariable("YL_TAG"));
            if (!q.exec())
                return 3;
        }
        if (!qEnvironmentVariableIsSet("YL_STAY"))
            ::kill(::getpid(), SIGKILL);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (work == "change and stop") {
        // A tool in rollback-journal mode killed in the middle of a transaction
        // that has already written changed pages into the file: its journal is hot.
        sqlite3* db = nullptr;
        if (sqlite3_open(qgetenv("YL_FILE").constData(), &db) != SQLITE_OK)
            return 2;
        if (sqlite3_exec(db,
                         "pragma journal_mode=delete; pragma cache_size=10; begin;"
                         "update ys set ys = ys || '改';",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return 3;
        ::kill(::getpid(), SIGKILL);
    }
    if (work == "keep writing") {
        // Another program with the file open in rollback-journal mode, as SQLite
        // keeps it (its locks only while it reads or commits): the last letter
        // of a colour changed every 20 ms, the number of commits so far written
        // to YL_COUNT after each one.
        sqlite3* db = nullptr;
        if (sqlite3_open(qgetenv("YL_FILE").constData(), &db) != SQLITE_OK)
            return 2;
        sqlite3_busy_timeout(db, 20000);
        if (sqlite3_exec(db, "pragma journal_mode=delete", nullptr, nullptr, nullptr) != SQLITE_OK)
            return 3;
        for (int n = 1;; ++n) {
            const QByteArray change =
                QStringLiteral("begin immediate; update ys set ys = substr(ys, 1, length(ys) - 1) || '%1' "
                               "where rowid = %2; commit")
                    .arg(QChar(u'a' + n % 26))
                    .arg(n * 53 % 4001)
                    .toUtf8();
            if (sqlite3_exec(db, change.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
                --n;
            } else {
                QSaveFile count(qEnvironmentVariable("YL_COUNT"));
                if (count.open(QIODevice::WriteOnly)) {
                    count.write(QByteArray::number(n));
                    count.commit();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (work == "restore, then the disk fills") {
        // Books on a small disk that fills up once the chosen file has taken
        // their place: the books cannot be opened again. Then, with room again,
        // the program starts.
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        qputenv("YLMOBILE_HOME", folder.toUtf8());
        CreateDataModule();
        Sql::exec("insert into ys (ys) values ('午夜黑')");
        ScriptedMessages messages;
        QList<int> ends;
        SetEndProgramHandler([&](int code) { ends << code; });
        // Filled as the books are opened again, once the old ones have given back their room.
        bool inPlace = false;
        StopPoint::setHandler([&](const char* name) {
            inPlace = inPlace || qstrcmp(name, "restore: in place") == 0;
            if (inPlace && qstrcmp(name, "data folder marked") == 0)
                ChildProcess::fillSmallDisk(folder);
        });
        QTextStream out(stdout);
        {
            Tfrmdatarestore dlg;
            dlg.RestorePathEdt->setText(qEnvironmentVariable("YL_CHOSEN"));
            dlg.BackBtnClick();
        }
        StopPoint::setHandler(nullptr);
        for (const MessageRecord& m : messages.shown)
            out << m.text << "\n[" << m.flags << "]\n";
        out << "ended:";
        for (int code : ends)
            out << " " << code;
        out << "\nconnected: " << DM->ADOC1.Connected() << "\n";
        delete DM;
        QFile::remove(folder + "/filler");
        CreateDataModule();
        out << "next start: " << Sql::count("select count(*) from ys where ys='星空蓝'") << " "
            << Sql::count("select count(*) from ys where ys='午夜黑'") << " " << BaseSet::text("LastRestoreDate")
            << "\n";
        const QStringList kept = QDir(folder + "/backup").entryList({"BeforeRestore_*.db"}, QDir::Files);
        out << "kept: " << kept.join(u' ') << "\n";
        delete DM;
        return 0;
    }
    if (work == "backup to a full disk") {
        // The books on the ordinary disk, the backup folder on a small one that
        // is full; with YL_FILE_LIMIT, the program's files limited to that many
        // bytes (ulimit -f) once it has started.
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
        CreateDataModule();
        if (qEnvironmentVariableIsSet("YL_FILE_LIMIT")) {
            LetWritesPastTheFileSizeLimitFail();
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(qEnvironmentVariable("YL_FILE_LIMIT").toLongLong());
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 3;
        }
        ScriptedMessages messages;
        const QString disk = qEnvironmentVariable("YL_FOLDER");
        QTextStream out(stdout);
        Tfrmdatabackup dlg;
        dlg.BackPathEdt->setText(disk);
        dlg.BackBtnClick();
        out << messages.lastText() << "\n" << dlg.ProgressBar1->isHidden() << "\n"
            << BaseSet::text("LastBackDate") << "\n"
            << QDir(disk).entryList(QDir::Files | QDir::Hidden).join(u' ') << "\n";
        return 0;
    }
    if (work == "restore") {
        // Books on a small disk; the chosen file does not fit beside them.
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        qputenv("YLMOBILE_HOME", folder.toUtf8());
        CreateDataModule();
        Sql::exec("insert into ys (ys) values ('午夜黑')");
        QTextStream out(stdout);
        try {
            DataMaintenance::Restore(qEnvironmentVariable("YL_CHOSEN"));
            out << "restored\n";
        } catch (const DbError& e) {
            out << e.message() << "\n";
        }
        out << Sql::count("select count(*) from ys where ys='午夜黑'") << "\n";
        out << QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ') << "\n";
        return 0;
    }
    return 1;
}

constexpr QFile::Permissions kOwnerFile = QFile::ReadUser | QFile::WriteUser;
}

// Backup, restore, compaction and clearing against a fresh data folder.
class TestDataMaintenance : public QObject {
    Q_OBJECT

    // Reads one value from a database file other than the program's own.
    static QVariant scalarIn(const QString& file, const QString& sql)
    {
        QVariant v;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    v = q.value(0);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("peek");
        return v;
    }

    // One row with a value in every required column.
    static void fillOneRow(const QString& table, bool scratch = false)
    {
        QSqlQuery info(QSqlDatabase::database(scratch ? "ADOC2" : "ADOC1"));
        QVERIFY(info.exec("pragma table_info(" + table + ")"));
        QStringList cols, values;
        while (info.next()) {
            if (info.value("notnull").toInt() == 1 && info.value("dflt_value").isNull()) {
                cols << info.value("name").toString();
                values << (info.value("type").toString().contains("TEXT", Qt::CaseInsensitive) ? "'x'" : "1");
            }
        }
        info.finish();
        TestWorld::exec(cols.isEmpty() ? "insert into " + table + " default values"
                                       : QStringLiteral("insert into %1 (%2) values (%3)")
                                             .arg(table, cols.join(u','), values.join(u',')),
                        {}, scratch);
    }

    static void addColour(const QString& name) { TestWorld::exec("insert into ys (ys) values (?)", {name}); }

    // Long colours, half of them deleted again: books of some megabytes with
    // free pages among them.
    static void addManyColours(int n, int length)
    {
        DM->Transaction([&] {
            for (int i = 0; i < n; ++i)
                addColour(QStringLiteral("颜色%1").arg(i, 5, 10, QLatin1Char('0')) + QString(length, u'x'));
        });
        TestWorld::exec("delete from ys where ys like '颜色%' and cast(substr(ys, 3, 5) as integer) % 2 = 1");
    }

    // The values a bar took, in order.
    static QList<int> valuesOf(const QSignalSpy& spy)
    {
        QList<int> out;
        for (const QList<QVariant>& args : spy)
            out << args.at(0).toInt();
        return out;
    }

    // From the start to the end, step by step, with values between.
    static bool movesThrough(const QList<int>& values)
    {
        if (values.isEmpty() || values.first() > 50 || values.last() != 100)
            return false;
        for (int i = 1; i < values.size(); ++i)
            if (values[i] < values[i - 1])
                return false;
        return std::count_if(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }) >= 3;
    }

    static QByteArray contentsOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QString inUse(const QString& file)
    {
        return "数据库文件【" + QDir::toNativeSeparators(file) + "】正被其他程序使用，请稍后再试！";
    }

    // The first line of what the work threw; empty when it threw nothing.
    template <class Work>
    static QString refusalOf(Work work)
    {
        try {
            work();
        } catch (const DbError& e) {
            return e.message().section(u'\n', 0, 0);
        }
        return {};
    }

    // The files of the data folder under the names of whole databases: the
    // books, the backups and the copies restores kept.
    static QStringList underWholeNames(const QString& folder)
    {
        QStringList out;
        for (const QString& dir : {folder, folder + "/backup"})
            for (const QFileInfo& f :
                 QDir(dir).entryInfoList({"ylmobile.db", "Mo_*.db", "BeforeRestore_*.db"}, QDir::Files | QDir::Hidden))
                out << f.filePath();
        return out;
    }

    // Whether file is whole books: it reads, passes its check and holds the
    // settings row and the colours.
    static bool wholeBooks(const QString& file)
    {
        return scalarIn(file, "pragma quick_check").toString() == "ok" &&
               scalarIn(file, "select count(*) from baseset").toInt() == 1 &&
               scalarIn(file, "select count(*) from ys").isValid();
    }

    // What copies cut short leave behind: copies being written or staged, with
    // SQLite's files beside them.
    static QStringList unfinished(const QString& folder)
    {
        QStringList out;
        for (const QString& dir : {folder, folder + "/backup"})
            out << QDir(dir).entryList({"*.restore*", "*.compact*", "*.tmp", "*.tmp-*"}, QDir::Files | QDir::Hidden);
        return out;
    }

    // Moves the books to books.db in a folder of their own ("another disk") and
    // leaves ylmobile.db as a link to them; the books are open again. Returns
    // the file the link names.
    static QString keepBooksElsewhere(const TestWorld& w, QString real = {})
    {
        const QString books = DataMaintenance::MainDatabaseFile();
        if (real.isEmpty())
            real = w.folder() + "/other disk/books.db";
        delete DM;
        if (!QDir().mkpath(QFileInfo(real).path()) || !QFile::rename(books, real) || !QFile::link(real, books))
            return {};
        CreateDataModule();
        return real;
    }

    // The books' name is still a link to real.
    static bool stillALinkTo(const QString& real)
    {
        const QFileInfo books(DataMaintenance::MainDatabaseFile());
        return books.isSymLink() && books.symLinkTarget() == real;
    }

    // A tool that had file open is killed and leaves beside it its log
    // ("log": forty colours committed and not written back) or a hot journal
    // ("hot journal": a change of every colour half written into the file).
    static bool leaveATool(const QString& file, const QString& left, const QString& tag = {})
    {
        const bool log = left == "log";
        const ChildOutcome tool =
            ChildProcess::runChild(log ? "write and stop" : "change and stop", {{"YL_FILE", file}, {"YL_TAG", tag}});
        return tool.killed && QFileInfo(file + (log ? "-wal" : "-journal")).size() > 0;
    }

    struct Choices {
        QList<FileChoice> asked;
        QStringList answers;
        Choices()
        {
            FileChooser::setScript([this](const FileChoice& c) {
                asked << c;
                return answers.isEmpty() ? QString() : answers.takeFirst();
            });
        }
        ~Choices() { FileChooser::setScript(nullptr); }
    };

    struct Ends {
        QList<int> codes;
        Ends() { SetEndProgramHandler([this](int c) { codes << c; }); }
        ~Ends() { SetEndProgramHandler(nullptr); }
    };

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
        QCOMPARE(scalarIn(target, "select count(*) from ys where ys='午夜黑'").toInt(), 1);
        QCOMPARE(scalarIn(target, "select LastBackDate from baseset").toString(), QStringLiteral("2026-01-20  10:00:00"));
        QCOMPARE(scalarIn(target, "pragma integrity_check").toString(), QStringLiteral("ok"));

        // The same day again: one file, the later copy; the dialog now proposes the chosen folder.
        addColour("星空蓝");
        Tfrmdatabackup again;
        QCOMPARE(again.BackPathEdt->text(), QDir::toNativeSeparators(folder + "/"));
        QCOMPARE(again.Lbllastback->text(), QStringLiteral("2026-01-20  10:00:00"));
        again.BackBtnClick();
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Mo_20260120.db"});
        QCOMPARE(scalarIn(target, "select count(*) from ys where ys in ('午夜黑','星空蓝')").toInt(), 2);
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
        QCOMPARE(scalarIn(target, "pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(scalarIn(target, "pragma journal_mode").toString(), QStringLiteral("delete"));
        QCOMPARE(scalarIn(target, "select count(*) from ys where ys='午夜黑'").toInt(), 1);
        QCOMPARE(scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 0);
        QCOMPARE(scalarIn(target, "select count(*) from sqlite_master").toInt(),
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

    void restoreRefusesWhatIsNotOurDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString notOurs = "所选文件不是本系统的数据库文件，不能恢复！";
        QTest::newRow("text file") << "text" << notOurs;
        QTest::newRow("empty file") << "empty" << notOurs;
        QTest::newRow("database of another program") << "other" << notOurs;
        QTest::newRow("older layout") << "old" << notOurs;
        QTest::newRow("only the settings row") << "shell" << notOurs;
        QTest::newRow("a table missing") << "drop table kcxx" << notOurs;
        QTest::newRow("a column missing") << "alter table wxd drop column lxdh" << notOurs;
        QTest::newRow("an index that disagrees with its table") << "stale index" << notOurs;
        QTest::newRow("the database in use") << "main" << "所选文件就是正在使用的数据库文件，不能恢复！";
        QTest::newRow("the database in use by another name") << "hard-linked" << "所选文件就是正在使用的数据库文件，不能恢复！";
    }
    void restoreRefusesWhatIsNotOurDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        TestWorld w;
        Ends ends;
        addColour("午夜黑");
        QString file = w.folder() + "/chosen.db";
        if (kind == "text" || kind == "empty") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == "text")
                f.write(QByteArray("not a database at all, just some words of text\n").repeated(200));
        } else if (kind == "other") {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("create table things (a text)"));
            db.close();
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
            const QString index = "ux_splb_lb_name";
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
            QVERIFY(QSqlQuery(db).exec("update splb set lb_name = lb_name || '旧'"));
            QSqlQuery back(db);
            QVERIFY(back.exec("pragma writable_schema=on"));
            back.prepare("insert into sqlite_master values ('index', ?, 'splb', ?, ?)");
            back.addBindValue(index);
            back.addBindValue(root);
            back.addBindValue(sql);
            QVERIFY(back.exec());
            db.close();
            QCOMPARE(scalarIn(file, "pragma quick_check").toString(), QStringLiteral("ok"));
            QVERIFY(scalarIn(file, "pragma integrity_check").toString() != "ok");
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

        Tfrmdatarestore dlg;
        dlg.RestorePathEdt->setText(file);
        dlg.BackBtnClick();
        QCOMPARE(w.messages.texts(), (QStringList{"恢复数据将导致现在的数据文件被覆盖，确认吗？", message}));
        QCOMPARE(w.messages.shown.last().flags, 48);
        QVERIFY(ends.codes.isEmpty());
        // The bar that ran during the check does not stay full as if the work were done.
        QVERIFY(dlg.ProgressBar1->isHidden());
        QVERIFY(dlg.ProgressBar1->value() < dlg.ProgressBar1->minimum());
        QVERIFY(DM->ADOC1.Connected());
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QString());
        QVERIFY(!QDir(DataFolder::file("backup")).exists() || QDir(DataFolder::file("backup")).isEmpty());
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
        QCOMPARE(TestWorld::count("ys", "ys='午夜黑'"), 1);
        QCOMPARE(TestWorld::count("ys", "ys='星空蓝'"), 0);
        QCOMPARE(BaseSet::text("LastRestoreDate"), QStringLiteral("2026-01-20  10:00:00"));
        // The chosen file is untouched; the replaced books are kept beside the backups.
        QCOMPARE(scalarIn(backup, "select LastRestoreDate from baseset").toString(), QString());
        const QStringList kept = QDir(DataFolder::file("backup")).entryList({"*.db"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(scalarIn(DataFolder::file("backup/" + kept[0]), "select count(*) from ys where ys='星空蓝'").toInt(), 1);
        VERIFY_BOOKS();
    }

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
        TestWorld::exec("insert into operator (czy, pass, sjwh_sjys) values ('张三', '', ?)", {right ? 1 : 0});
        w.login("张三");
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
        const qint64 colours = TestWorld::count("ys");
        QVERIFY(TestWorld::scalar("pragma freelist_count").toInt() > 1000);
        bool refused = false;
        HeldMidWork work("compaction: copied", [&] {
            try {
                addColour("星空蓝");
            } catch (const DbError&) {
                refused = true;
            }
        });
        QList<int> shown;
        DataMaintenance::Compact([&](int percent) { shown << percent; });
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
        QCOMPARE(QFile::permissions(DataMaintenance::MainDatabaseFile()) & 0x0FFF, kOwnerFile);
        QVERIFY(!QFile::exists(DataMaintenance::MainDatabaseFile() + ".compact"));
        VERIFY_BOOKS();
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

    void clearingEmptiesTheDocumentTablesOnly_data()
    {
        QTest::addColumn<QString>("failAt");        // a table whose delete fails; "" for none
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("cleared");
        const QString question = "数据库初始化后，将删除上述所有数据表资料！\n\n但保留基本设置信息！是否确认？";
        QTest::newRow("yes") << "" << int(Mb::IdYes) << QStringList{question, "数据初始化成功！"} << true;
        QTest::newRow("no") << "" << int(Mb::IdNo) << QStringList{question} << false;
        QTest::newRow("goods table fails: nothing is deleted")
            << "kcxx" << int(Mb::IdYes) << QStringList{question, "商品资料数据表初始化失败！"} << false;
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
        for (const QString& t : all) {
            if (TestWorld::count(t) == 0)
                fillOneRow(t);
            before[t] = TestWorld::count(t);
        }
        for (const char* t : {"templssp", "temp_xsinfo", "gdinfo"})
            fillOneRow(QString::fromLatin1(t), true);
        TestWorld::exec("update baseset set RK_Max=17, XS_Max=4");
        if (!failAt.isEmpty())
            TestWorld::exec("create trigger refuse before delete on " + failAt +
                            " begin select raise(abort, 'refused'); end");
        QCOMPARE(emptied.size(), 43);
        QCOMPARE(DataMaintenance::ClearedTables().size(), 43);

        Tfrmdataclearall dlg;
        w.messages.answers << answer;
        dlg.BitBtn1Click();
        QCOMPARE(w.messages.texts(), texts);
        QCOMPARE(w.messages.shown.last().flags, texts.size() == 1 ? 36 : (cleared ? 64 : 16));
        QCOMPARE(dlg.result() == QDialog::Accepted, cleared);
        for (const QString& t : all)
            QVERIFY2(TestWorld::count(t) == ((cleared && emptied.contains(t)) ? 0 : before[t]), qPrintable(t));
        QCOMPARE(TestWorld::scalar("select RK_Max from baseset").toInt(), 17);
        for (const char* t : {"templssp", "temp_xsinfo", "gdinfo"})
            QCOMPARE(TestWorld::count(t, {}, {}, true), 1);
    }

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
        QCOMPARE(scalarIn(target, "pragma integrity_check").toString(), QStringLiteral("ok"));
        const QString made = scalarIn(target, "select LastBackDate from baseset").toString();
        if (made == "2026-01-20  11:00:00") {
            // The new backup is in place, whole and on its own.
            QCOMPARE(scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 1);
            QCOMPARE(scalarIn(target, "select count(*) from ys where ys like '别店颜色%' or ys like '%改'").toInt(), 0);
        } else {
            // The earlier one, with the rows the tool committed and its unfinished change undone.
            QCOMPARE(made, QStringLiteral("2026-01-20  10:00:00"));
            QCOMPARE(scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 0);
            QCOMPARE(scalarIn(target, "select count(*) from ys where ys like '别店颜色%'").toInt(), left == "log" ? 40 : 0);
            QCOMPARE(scalarIn(target, "select count(*) from ys where ys like '%改'").toInt(), 0);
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
        QCOMPARE(scalarIn(target, "select count(*) from ys where ys='星空蓝'").toInt(), 1);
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
            QCOMPARE(scalarIn(copy, "select count(*) from ys where ys=" + QStringLiteral("'%1'").arg(colour)).toInt(), 1);
            QCOMPARE(TestWorld::count("ys", "ys=?", {colour}), 0);
        }
        QVERIFY(kept[0] != kept[1]);
        QCOMPARE(QDir(DataFolder::file("backup")).entryList({"BeforeRestore_*"}, QDir::Files).size(), 2);
        QCOMPARE(QFile::permissions(kept[1]) & 0x0FFF, kOwnerFile);
    }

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
            QCOMPARE(scalarIn(kept, "select count(*) from ys where ys like '外来%'").toInt(), 40);
        } else {
            QCOMPARE(TestWorld::count("ys", "ys like '外来%'"), 40);
        }
        VERIFY_BOOKS();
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
        QCOMPARE(scalarIn(real, "pragma freelist_count").toInt(), 0);
        QCOMPARE(scalarIn(real, "select count(*) from ys").toLongLong(), colours);
        addColour("星空蓝");
        QCOMPARE(scalarIn(real, "select count(*) from ys where ys='星空蓝'").toInt(), 1);

        QString kept;
        QCOMPARE(DataMaintenance::Restore(backup, &kept), DataMaintenance::RestoreResult::Restored);
        QVERIFY(stillALinkTo(real));
        QCOMPARE(scalarIn(real, "select LastRestoreDate from baseset").toString(), QStringLiteral("2026-01-20  10:00:00"));
        QCOMPARE(scalarIn(kept, "select count(*) from ys where ys='星空蓝'").toInt(), 1);
        addColour("月光白");
        QCOMPARE(scalarIn(real, "select count(*) from ys where ys in ('午夜黑', '月光白')").toInt(), 2);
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

    // Stopped at any moment, a restore leaves the books whole: the old ones with
    // every row (the one still in their log too) or the restored ones, every
    // copy it kept whole, and nothing of its own after the next start, which
    // can restore again. Books kept as a link stay a link.
    void restoreCutShortLeavesTheBooksWhole_data()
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
        for (const QString& p : points) {
            QTest::newRow(qPrintable(p)) << p << false;
            QTest::newRow(qPrintable(p + ", books kept as a link")) << p << true;
        }
    }
    void restoreCutShortLeavesTheBooksWhole()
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
                QCOMPARE(scalarIn(f, "select count(*) from ys").toLongLong(), colours);
        }
        QCOMPARE(unfinished(w.folder()) + unfinished(QFileInfo(real).path()), QStringList());

        QCOMPARE(DataMaintenance::Restore(backup), DataMaintenance::RestoreResult::Restored);
        if (link)
            QVERIFY(stillALinkTo(real));
        QCOMPARE(TestWorld::count("ys"), 1);
        VERIFY_BOOKS();
    }

    // Killed at random moments with forty rows committed and still in the
    // books' log, a backup, a restore or a compaction leaves the books whole
    // with every committed row (or restored), a backup the books call made
    // and a copy a restore kept with every row, no unfinished file under the
    // name of a whole one, and nothing of its own after the next start.
    // YL_RANDOM_KILLS sets how many kills each work gets (four).
    void killedAtRandomMomentsTheBooksStayWhole_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("link"); // the books kept as a link to a file in another folder
        QTest::addColumn<QString>("left"); // what a tool left beside the day's earlier backup each time
        for (const char* work : {"backup", "restore", "compaction"})
            QTest::newRow(work) << work << false << QString();
        for (const char* work : {"restore", "compaction"})
            QTest::newRow(qPrintable(QStringLiteral("%1, books kept as a link").arg(work)))
                << work << true << QString();
        for (const char* left : {"log", "hot journal"})
            QTest::newRow(qPrintable(QStringLiteral("backup, the earlier one left with a %1").arg(left)))
                << "backup" << false << QString::fromLatin1(left);
    }
    void killedAtRandomMomentsTheBooksStayWhole()
    {
        QFETCH(QString, work);
        QFETCH(bool, link);
        QFETCH(QString, left);
        TestWorld w;
        Ends ends;
        const QString real = link ? keepBooksElsewhere(w) : DataMaintenance::MainDatabaseFile();
        QVERIFY(QDir().mkpath(DataFolder::file("backup")));
        addManyColours(4000, 2000);
        const QString chosen = DataMaintenance::Backup(w.folder() + "/");
        const qint64 restoredColours = scalarIn(chosen, "select count(*) from ys").toLongLong();
        const int kills = qEnvironmentVariableIsSet("YL_RANDOM_KILLS") ? qEnvironmentVariableIntValue("YL_RANDOM_KILLS") : 4;
        int killed = 0;
        qint64 span = 0; // how long the work takes in a child, for the moments to fall within it
        QSet<QString> keptWhole; // a kept copy never changes once it has its name
        // The first run is not killed: it tells how long the work takes.
        for (int k = 0; k <= kills; ++k) {
            const QString tag = QStringLiteral("日志%1-").arg(k);
            const qint64 after = k == 0 ? 600000000 : QRandomGenerator::global()->bounded(span);
            const QByteArray at = QStringLiteral("%1, killed after %2 µs").arg(work).arg(after).toUtf8();
            const qint64 before = TestWorld::count("ys");
            BaseSet::setValues({{"LastBackDate", ""}});
            const QString dayBackup = DataFolder::file("backup/Mo_20260120.db");
            if (!left.isEmpty() && QFileInfo::exists(dayBackup))
                QVERIFY2(leaveATool(dayBackup, left, tag), at);
            delete DM;

            const ChildOutcome child = ChildProcess::runChild(
                "killed at random", {{"YLMOBILE_HOME", w.folder()}, {"YL_TAG", tag}, {"YL_WORK", work},
                                     {"YL_KILL_AFTER_US", QString::number(after)}, {"YL_CHOSEN", chosen},
                                     {"YL_BACKUP_FOLDER", DataMaintenance::DefaultBackupFolder()}});
            QVERIFY2(child.started && !child.errors.contains("terminate"), at + child.errors.toUtf8());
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
                              scalarIn(f, "select count(*) from ys where ys like '" + tag + "%'").toInt() == 40;
                }
            }
            if (tagged == 0)
                QVERIFY2(keptAll, at);
            if (BaseSet::text("LastBackDate") == "2026-01-20  11:00:00")
                QVERIFY2(scalarIn(DataFolder::file("backup/Mo_20260120.db"),
                                  "select count(*) from ys where ys like '" + tag + "%'").toInt() == 40, at);
            const QStringList left = unfinished(w.folder()) + unfinished(QFileInfo(real).path());
            QVERIFY2(left.isEmpty(), at + " " + left.join(' ').toUtf8());
            QVERIFY2(stillALinkTo(real) == link, at);
        }
        qDebug("%s: %d of %d killed mid-work or before", qPrintable(work), killed, kills);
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
            << 8192 << QString::number(16384)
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
        QCOMPARE(scalarIn(written, "pragma integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(scalarIn(written, "select count(*) from ys where ys like '最新%'").toInt(), 40);
        if (work == "backup") {
            QCOMPARE(DataMaintenance::Restore(written), DataMaintenance::RestoreResult::Restored);
            QCOMPARE(TestWorld::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
            QCOMPARE(TestWorld::count("ys", "ys like '最新%'"), 40);
        }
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

    // A restore that does not fit on the disk says so, and the books stay.
    void restoreOnAFullDisk()
    {
        if (!ChildProcess::ownMountsAvailable())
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
        const ChildOutcome child =
            ChildProcess::runChildOnSmallDisk("restore", disk.path(), 2048, {{"YL_FOLDER", disk.path()}, {"YL_CHOSEN", chosen}});
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        const QString folder = QDir::toNativeSeparators(disk.path());
        QCOMPARE(child.output, "磁盘空间已满，无法写入文件【" + folder + "/ylmobile.db】！\n请清理磁盘空间后再试。\n"
                               "详细信息：No space left on device\n"
                               "1\n"
                               "temp.db temp.db-shm temp.db-wal ylmobile.db ylmobile.db-shm ylmobile.db-wal ylmobile.ini\n");
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("YL_CHILD"))
        return childWork(qEnvironmentVariable("YL_CHILD"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDataMaintenance tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_datamaintenance.moc"
