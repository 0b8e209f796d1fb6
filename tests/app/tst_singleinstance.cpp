#include "SingleInstance.h"
#include <QtTest>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <unistd.h>

namespace {
// What the check of a start says: the only copy, or another copy.
QString checked()
{
    SingleInstance s;
    const bool only = s.CheckSingleInstance();
    s.ReleaseInstanceMutex();
    return only ? QStringLiteral("the only copy") : QStringLiteral("another copy runs");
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

    void staleLockDoesNotBlock()
    {
        QTemporaryDir dir;
        qputenv("YLMOBILE_HOME", dir.path().toUtf8());
        // A lock file left by a copy that no longer runs.
        const QString lockFile = QDir::temp().filePath(SingleInstance::lockName() + ".lock");
        {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("999999\nylmobile\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        SingleInstance s;
        QVERIFY(s.CheckSingleInstance());
        s.ReleaseInstanceMutex();
        QVERIFY(!QFile::exists(lockFile));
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
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
