#pragma once
// What the tests of backup, restore, compaction and clearing share: the work
// their programs do as child processes (the same test program run again with
// YL_CHILD naming the work, to be killed at a point or to hold a file open),
// and a fixture of small helpers over a fresh data folder (TestWorld).
#include "BaseSet.h"
#include "ChildProcess.h"
#include "Clock.h"
#include "DataFolder.h"
#include "DataMaintenance.h"
#include "DatabaseCopy.h"
#include "FileChooser.h"
#include "FileSizeLimit.h"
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
// With YL_FILE_LIMIT, limits the program's files to that many bytes (ulimit -f)
// as the program would be, catching the signal as it does; false where that fails.
bool limitFileSizes()
{
    if (!qEnvironmentVariableIsSet("YL_FILE_LIMIT"))
        return true;
    LetWritesPastTheFileSizeLimitFail();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(qEnvironmentVariable("YL_FILE_LIMIT").toLongLong());
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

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
        // the parent names (or ended before; not killed where it names none).
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(11, 0, 0)));
        CreateDataModule();
        const QString tag = qEnvironmentVariable("YL_TAG");
        for (int i = 0; i < 40; ++i)
            Sql::exec("insert into ys (ys) values (?)", {tag + QString::number(i)});
        if (qEnvironmentVariableIsSet("YL_KILL_AFTER_US")) {
            const int after = qEnvironmentVariableIntValue("YL_KILL_AFTER_US");
            std::thread([after] {
                std::this_thread::sleep_for(std::chrono::microseconds(after));
                ::kill(::getpid(), SIGKILL);
            }).detach();
        }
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
        // that has already written changed pages into the file: its journal is
        // hot. It syncs nothing: only the process is killed, the system keeps
        // what it wrote, and a sync at each of its many small spills would make
        // the test wait on the disk for minutes when other work uses it.
        sqlite3* db = nullptr;
        if (sqlite3_open(qgetenv("YL_FILE").constData(), &db) != SQLITE_OK)
            return 2;
        if (sqlite3_exec(db,
                         "pragma journal_mode=delete; pragma synchronous=off; pragma cache_size=10; begin;"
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
    if (work == "try the locks") {
        // Another program at a database the parent has open in write-ahead-log
        // mode: whether the parent holds SQLite's shared lock on the file and
        // the lock on the log's index that tells the index in use, then
        // whether the file can be taken out of that mode under it.
        const QByteArray file = qgetenv("YL_FILE");
        const auto locked = [](const QByteArray& name, off_t start, off_t length) {
            const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
            struct flock l = {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            l.l_start = start;
            l.l_len = length;
            const bool held = fd >= 0 && ::fcntl(fd, F_GETLK, &l) == 0 && l.l_type != F_UNLCK;
            ::close(fd);
            return held;
        };
        QTextStream out(stdout);
        out << "file locked: " << locked(file, 0x40000002, 510) << "\n"
            << "index locked: " << locked(file + "-shm", 128, 1) << "\n";
        sqlite3* db = nullptr;
        sqlite3_stmt* mode = nullptr;
        if (sqlite3_open(file.constData(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "pragma journal_mode=delete", -1, &mode, nullptr) == SQLITE_OK &&
            sqlite3_step(mode) == SQLITE_ROW)
            out << "journal mode: " << reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) << "\n";
        else
            out << "journal mode: kept\n";
        sqlite3_finalize(mode);
        sqlite3_close(db);
        return 0;
    }
    if (work == "restore, then the disk fills") {
        // Books on a small disk that fills up once the chosen file has taken
        // their place: the books cannot be opened again. Then, with room again,
        // the program starts.
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        UseDataFolder(folder);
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
        if (!limitFileSizes())
            return 3;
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
        // Books on a small disk, or with YL_FILE_LIMIT the program's files
        // limited in size once it has started; the chosen file does not fit beside them.
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        UseDataFolder(folder);
        CreateDataModule();
        Sql::exec("insert into ys (ys) values ('午夜黑')");
        if (!limitFileSizes())
            return 3;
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

// The disk and number of the file name leads to, as it stands now.
struct stat fileOf(const QString& name)
{
    struct stat st = {};
    ::stat(QFile::encodeName(name).constData(), &st);
    return st;
}

// How many descriptors of this process have the file `file` open once it has
// no name left: a file taken out of the books' place and still open keeps its
// room on the disk. (Once the file is gone its number may be another's.)
int descriptorsOf(const struct stat& file)
{
    int open = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st = {};
        if (::fstat(fd.toInt(), &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino && st.st_nlink == 0)
            ++open;
    }
    return open;
}
}

// The helpers of the maintenance tests, each of which runs against a fresh
// data folder.
class MaintenanceFixture : public QObject {
protected:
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
        return TestWorld::scalarIn(file, "pragma quick_check").toString() == "ok" &&
               TestWorld::scalarIn(file, "select count(*) from baseset").toInt() == 1 &&
               TestWorld::scalarIn(file, "select count(*) from ys").isValid();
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

};

// The main() of a maintenance test program: the child work when YL_CHILD
// names it, the tests of TestClass otherwise.
#define MAINTENANCE_TEST_MAIN(TestClass)                                            \
    int main(int argc, char** argv)                                                 \
    {                                                                               \
        QApplication app(argc, argv);                                               \
        if (qEnvironmentVariableIsSet("YL_CHILD"))                                  \
            return childWork(qEnvironmentVariable("YL_CHILD"));                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                    \
        TestClass tc;                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                  \
        return QTest::qExec(&tc, argc, argv);                                       \
    }
