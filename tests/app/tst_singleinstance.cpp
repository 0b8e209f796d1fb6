#include "ChildProcess.h"
#include "SingleInstance.h"
#include "Sql.h"
#include <QtTest>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

namespace {
// What the check of a start says: the only copy, another copy, or the message
// it ends with.
QString checked()
{
    SingleInstance s;
    try {
        const bool only = s.CheckSingleInstance();
        s.ReleaseInstanceMutex();
        return only ? QStringLiteral("the only copy") : QStringLiteral("another copy runs");
    } catch (const DbError& e) {
        return e.message();
    }
}

// The lock file of the data folder YLMOBILE_HOME names.
QString lockFile() { return QDir::temp().filePath(SingleInstance::lockName() + ".lock"); }

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray contentOf(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Work this program does as a child process (see main()): the check of a start
// whose temporary folder YL_FOLDER is a small disk, full or read-only (YL_DISK);
// or a running copy, which holds its locks until it is killed and says
// "raised" each time another copy asks it to come to the front.
int childWork(const QString& work)
{
    if (work == "run as a copy") {
        SingleInstance running;
        if (!running.CheckSingleInstance())
            return 2;
        QObject::connect(&running, &SingleInstance::raiseRequested, [] { QTextStream(stdout) << "raised" << Qt::endl; });
        QTextStream(stdout) << "running" << Qt::endl;
        return QCoreApplication::exec();
    }
    if (work != "check on a small disk")
        return 1;
    const QString folder = qEnvironmentVariable("YL_FOLDER");
    if (qEnvironmentVariable("YL_DISK") == "full")
        ChildProcess::fillSmallDisk(folder);
    else if (!ChildProcess::makeSmallDiskReadOnly(folder)) {
        return 2;
    }
    QTextStream(stdout) << checked();
    return 0;
}
}

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyEndsAndRaisesFirst()
    {
        QTemporaryDir dir;
        qputenv("YLMOBILE_HOME", dir.path().toUtf8());
        // This test plays the running copy: same program name, same data folder.
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);

        const QString program = qEnvironmentVariable("YLMOBILE_TEST_BIN");
        QVERIFY(QFile::exists(program));
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("YLMOBILE_HOME", dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start(program, {});
        QVERIFY(second.waitForStarted());
        QVERIFY(raised.wait(10000) || raised.count() > 0);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        // It ended without touching the databases.
        QVERIFY(!QFile::exists(dir.path() + "/ylmobile.db"));
        first.ReleaseInstanceMutex();
    }

    // A lock file that no running copy holds is taken, whatever it says: one
    // left by a copy that no longer runs, or left empty, zeroed or half
    // written by a power cut in the first moments of a start.
    void aLockFileNoCopyHoldsIsTaken_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("a copy that no longer runs")
            << "999999\nylmobile\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("zeroed") << QByteArray(87, '\0');
        QTest::newRow("unreadable") << QByteArray("abc");
    }
    void aLockFileNoCopyHoldsIsTaken()
    {
        QFETCH(QByteArray, left);
        QTemporaryDir dir;
        qputenv("YLMOBILE_HOME", dir.path().toUtf8());
        const auto removed = qScopeGuard([file = lockFile()] { QFile::remove(file); });
        writeFile(lockFile(), left);
        SingleInstance s;
        QVERIFY(s.CheckSingleInstance());
        // Held by this copy now, and saying so.
        QCOMPARE(checked(), "another copy runs");
        QFile f(lockFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
        s.ReleaseInstanceMutex();
        QVERIFY(!QFile::exists(lockFile()));
    }

    // Whatever its file says, a lock that a running copy holds is its own: a
    // start asks that copy to come to the front. Once that copy is gone (killed,
    // as a power cut would), the lock is free to take.
    void aLockARunningCopyHoldsStandsWhateverItSays()
    {
        QTemporaryDir dir;
        qputenv("YLMOBILE_HOME", dir.path().toUtf8());
        const auto removed = qScopeGuard([file = lockFile()] { QFile::remove(file); });
        const std::unique_ptr<QProcess> running = ChildProcess::startChild("run as a copy", {{"YLMOBILE_HOME", dir.path()}});
        QVERIFY(running->waitForReadyRead(30000));
        QCOMPARE(running->readLine(), QByteArray("running\n"));
        writeFile(lockFile(), QByteArray());
        QCOMPARE(checked(), "another copy runs");
        writeFile(lockFile(), "abc");
        QCOMPARE(checked(), "another copy runs");
        running->kill();
        QVERIFY(running->waitForFinished(30000));
        QCOMPARE(checked(), "the only copy");
        QVERIFY(!QFile::exists(lockFile()));
    }

    // A cleaner of old temporary files may remove the lock files of a copy
    // that has run for days: the copy still keeps a second one from running
    // on its books, by any name of them, and is asked to come to the front.
    void aRunningCopyStandsWhenItsLockFilesAreRemoved_data()
    {
        QTest::addColumn<QString>("second");   // the data folder of the second start
        QTest::newRow("the same folder") << "shop";
        QTest::newRow("the folder by a link") << "link";
        QTest::newRow("a folder whose books are a link to its books") << "branch";
    }
    void aRunningCopyStandsWhenItsLockFilesAreRemoved()
    {
        QFETCH(QString, second);
        QTemporaryDir dir;
        const QString shop = dir.filePath("shop");
        QVERIFY(QDir().mkpath(shop));
        QVERIFY(QDir().mkpath(dir.filePath("branch")));
        writeFile(shop + "/ylmobile.db", "the books");
        QVERIFY(QFile::link(shop, dir.filePath("link")));
        QVERIFY(QFile::link(shop + "/ylmobile.db", dir.filePath("branch/ylmobile.db")));
        qputenv("YLMOBILE_HOME", shop.toUtf8());
        const QStringList lockFiles{lockFile(), QDir::temp().filePath(SingleInstance::fileLockName() + ".lock")};
        const auto removed = qScopeGuard([&] {
            for (const QString& f : lockFiles)
                QFile::remove(f);
        });

        const std::unique_ptr<QProcess> running = ChildProcess::startChild("run as a copy", {{"YLMOBILE_HOME", shop}});
        QVERIFY(running->waitForReadyRead(30000));
        QCOMPARE(running->readLine(), QByteArray("running\n"));
        for (const QString& f : lockFiles)
            QVERIFY2(QFile::remove(f), qPrintable(f));

        qputenv("YLMOBILE_HOME", dir.filePath(second).toUtf8());
        QCOMPARE(checked(), "another copy runs");
        QTRY_VERIFY_WITH_TIMEOUT(running->canReadLine(), 30000);
        QCOMPARE(running->readLine(), QByteArray("raised\n"));
        QCOMPARE(running->state(), QProcess::Running);

        running->kill();
        QVERIFY(running->waitForFinished(30000));
        QCOMPARE(checked(), "the only copy");
    }

    // Something under the lock file's name that cannot be a lock file is told,
    // naming it, and left as it is: a folder, or a hard link of a file of the
    // shop's made under that name, which is not written.
    void somethingElseUnderTheLocksNameIsTold_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("told");   // %1 the lock file
        QTest::newRow("a folder") << "folder"
                                  << "无法使用程序的锁文件【%1】，程序不能启动！\n请删除该文件（或与它同名的文件夹）后再试。\n"
                                     "详细信息：Is a directory";
        QTest::newRow("a hard link of the shop's file")
            << "hard link"
            << "无法使用程序的锁文件【%1】，程序不能启动！\n它是另一个文件的硬链接（同一个文件的另一个名称），程序不会改写它。"
               "请删除这个名称（另一个文件不受影响）后再试。";
    }
    void somethingElseUnderTheLocksNameIsTold()
    {
        QFETCH(QString, what);
        QFETCH(QString, told);
        QTemporaryDir dir;
        qputenv("YLMOBILE_HOME", dir.filePath("shop").toUtf8());
        const QString notes = dir.filePath("notes.txt");
        const QByteArray shopsNotes = "the shop's notes\n";
        if (what == "folder") {
            QVERIFY(QDir().mkdir(lockFile()));
        } else {
            writeFile(notes, shopsNotes);
            QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(lockFile()).constData()), 0);
        }
        const QString outcome = checked();
        // Left as it was.
        if (what == "folder") {
            QVERIFY(QDir().rmdir(lockFile()));
        } else {
            QCOMPARE(contentOf(notes), shopsNotes);
            QVERIFY(QFile::remove(lockFile()));
        }
        QCOMPARE(outcome, told.arg(QDir::toNativeSeparators(lockFile())));
    }

    // A link to the data folder is the same folder: one copy for both names.
    void linkToTheDataFolderIsTheSameFolder()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath("shop");
        const QString link = dir.filePath("link");
        QVERIFY(QDir().mkpath(real));
        QVERIFY(QFile::link(real, link));

        qputenv("YLMOBILE_HOME", real.toUtf8());
        const QString byRealName = SingleInstance::lockName();
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());

        qputenv("YLMOBILE_HOME", (link + "/").toUtf8());
        QCOMPARE(SingleInstance::lockName(), byRealName);
        SingleInstance second;
        QVERIFY(!second.CheckSingleInstance());

        // Also for a folder the first start will make.
        qputenv("YLMOBILE_HOME", (link + "/branch").toUtf8());
        const QString byLink = SingleInstance::lockName();
        qputenv("YLMOBILE_HOME", (real + "/branch").toUtf8());
        QCOMPARE(byLink, SingleInstance::lockName());
        first.ReleaseInstanceMutex();
    }

    // A folder whose books are a link to another folder's books is one shop
    // with that folder: a compaction or a restore writes its copies beside the
    // books, where a second copy of the program would take them for its own.
    void booksLinkedToAnotherFoldersBooksAreOneShop()
    {
        QTemporaryDir dir;
        const QString shop = dir.filePath("shop");
        const QString branch = dir.filePath("branch");
        const QString own = dir.filePath("own");
        for (const QString& folder : {shop, branch, own}) {
            QVERIFY(QDir().mkpath(folder));
            QFile books(folder + "/ylmobile.db");
            QVERIFY(folder == branch || books.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(shop + "/ylmobile.db", branch + "/ylmobile.db"));

        qputenv("YLMOBILE_HOME", shop.toUtf8());
        const QString byShop = SingleInstance::lockName();
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());

        qputenv("YLMOBILE_HOME", branch.toUtf8());
        QCOMPARE(SingleInstance::lockName(), byShop);
        SingleInstance second;
        QVERIFY(!second.CheckSingleInstance());

        // A folder with books of its own is a shop of its own.
        qputenv("YLMOBILE_HOME", own.toUtf8());
        QVERIFY(SingleInstance::lockName() != byShop);
        first.ReleaseInstanceMutex();
    }

    // Two folders whose books are one file by two names (a hard link) are one
    // shop. A compaction or a restore puts a new file in the books' place: a
    // copy started after it still finds the running one.
    void booksHardLinkedAreOneShopAlsoOnceReplaced()
    {
        QTemporaryDir dir;
        const QString shop = dir.filePath("shop");
        const QString branch = dir.filePath("branch");
        for (const QString& folder : {shop, branch})
            QVERIFY(QDir().mkpath(folder));
        {
            QFile books(shop + "/ylmobile.db");
            QVERIFY(books.open(QIODevice::WriteOnly));
            books.write("the books");
        }
        QCOMPARE(::link(QFile::encodeName(shop + "/ylmobile.db"), QFile::encodeName(branch + "/ylmobile.db")), 0);

        qputenv("YLMOBILE_HOME", shop.toUtf8());
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());
        qputenv("YLMOBILE_HOME", branch.toUtf8());
        QCOMPARE(checked(), "another copy runs");

        // The books replaced by a rename, as a compaction does.
        {
            QFile compacted(shop + "/ylmobile.db.compact");
            QVERIFY(compacted.open(QIODevice::WriteOnly));
            compacted.write("the books, compacted");
        }
        QCOMPARE(::rename(QFile::encodeName(shop + "/ylmobile.db.compact"), QFile::encodeName(shop + "/ylmobile.db")), 0);
        qputenv("YLMOBILE_HOME", shop.toUtf8());
        QCOMPARE(checked(), "another copy runs");
        first.ReleaseInstanceMutex();
        QCOMPARE(checked(), "the only copy");
    }

    // Only a lock held by a running copy means that another copy runs. A lock
    // that cannot be made (its folder missing, full or read-only) is told,
    // naming the folder and why, and the start ends there.
    void aLockThatCannotBeMadeIsTold_data()
    {
        QTest::addColumn<QString>("folder");   // the temporary folder: missing, or a small disk full or read-only
        QTest::addColumn<QString>("told");     // %1 the folder
        QTest::newRow("missing")
            << "missing"
            << "临时文件夹【%1】不存在，无法在其中建立程序的锁文件，程序不能启动！\n"
               "请检查临时文件夹的设置（环境变量 TMPDIR）。\n详细信息：No such file or directory";
        QTest::newRow("full") << "full"
                              << "磁盘空间已满，无法在临时文件夹【%1】中建立程序的锁文件，程序不能启动！\n"
                                 "请清理磁盘空间后再试。\n详细信息：No space left on device";
        QTest::newRow("read-only")
            << "read-only"
            << "临时文件夹【%1】是只读的或不允许写入，无法在其中建立程序的锁文件，程序不能启动！\n"
               "详细信息：Read-only file system";
    }
    void aLockThatCannotBeMadeIsTold()
    {
        QFETCH(QString, folder);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString home = dir.filePath("shop");
        qputenv("YLMOBILE_HOME", home.toUtf8());
        QString outcome;
        QString temp = dir.filePath("temp");
        if (folder == "missing") {
            const QByteArray before = qgetenv("TMPDIR");
            qputenv("TMPDIR", temp.toUtf8());
            outcome = checked();
            qputenv("TMPDIR", before);
        } else {
            if (!ChildProcess::ownMountsAvailable())
                QSKIP("this system gives a test process no mount namespace of its own");
            QVERIFY(QDir().mkpath(temp));
            const ChildOutcome child = ChildProcess::runChildOnSmallDisk(
                "check on a small disk", temp, 64,
                {{"YL_FOLDER", temp}, {"YL_DISK", folder}, {"TMPDIR", temp}, {"YLMOBILE_HOME", home}});
            QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
            outcome = child.output;
        }
        QCOMPARE(outcome, told.arg(QDir::toNativeSeparators(temp)));
        QVERIFY(!QFile::exists(home));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("YL_CHILD"))
        return childWork(qEnvironmentVariable("YL_CHILD"));
    TestSingleInstance tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_singleinstance.moc"
