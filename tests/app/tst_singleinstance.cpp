#include "BooksLock.h"
#include "ChildProcess.h"
#include "MessageService.h"
#include "RaiseChannel.h"
#include "SingleInstance.h"
#include "Sql.h"
#include "TestSupport.h"
#include <QtTest>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <cstdarg>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

// A file system that keeps no locks, as some network file systems are: the
// test stands in for the system's flock() and fcntl() of this program (the
// program's own code, linked into it, calls these), refusing the next
// refusals.count of the locks asked for with the errno refusals.error.
namespace {
struct Refusals {
    std::atomic<int> flocks{0};     // how many flock() calls still refused
    std::atomic<int> fileLocks{0};  // how many locks of an open file (F_OFD_SETLK) still refused
    std::atomic<int> error{0};
};
Refusals refusals;
}

extern "C" int flock(int fd, int operation)
{
    if ((operation & LOCK_UN) == 0 && refusals.flocks > 0) {
        --refusals.flocks;
        errno = refusals.error;
        return -1;
    }
    return int(::syscall(SYS_flock, fd, operation));
}

extern "C" int fcntl(int fd, int cmd, ...)
{
    va_list args;
    va_start(args, cmd);
    const unsigned long arg = va_arg(args, unsigned long);
    va_end(args);
    if (cmd == F_OFD_SETLK && reinterpret_cast<const struct flock*>(arg)->l_type != F_UNLCK && refusals.fileLocks > 0) {
        --refusals.fileLocks;
        errno = refusals.error;
        return -1;
    }
    return int(::syscall(SYS_fcntl, fd, cmd, arg));
}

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
QString lockFile() { return QDir(SingleInstance::lockFolder()).filePath(SingleInstance::lockName() + ".lock"); }
// Both lock files of those books.
QStringList lockFiles()
{
    QStringList files{lockFile()};
    if (!SingleInstance::fileLockName().isEmpty())
        files << QDir(SingleInstance::lockFolder()).filePath(SingleInstance::fileLockName() + ".lock");
    return files;
}

// The user's private folder in the temporary folder, where lock files are
// kept without a runtime folder of the user's.
QString ownTemporaryFolder() { return QDir::temp().filePath(QStringLiteral("ylmobile-%1").arg(::geteuid())); }

// Whether every folder on the way to folder lets other users through it.
bool othersReach(const QString& folder)
{
    for (QString f = QDir::cleanPath(folder);; f = QFileInfo(f).path()) {
        struct stat st = {};
        if (::stat(QFile::encodeName(f).constData(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return false;
        if (f == "/")
            return true;
    }
}

// The user the processes of the test run as, and the one the test's children
// become where the test runs as root (to play another user of the computer).
QString thisUser() { return QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name); }
const char* const kOtherUser = "nobody";
bool becomeTheOtherUser()
{
    const passwd* other = ::getpwnam(kOtherUser);
    return other && ::setgroups(0, nullptr) == 0 && ::setgid(other->pw_gid) == 0 && ::setuid(other->pw_uid) == 0;
}

// What a start is told where the books are in use by a copy it cannot raise.
QString inUseText(const QString& books, const QString& user)
{
    return "数据库文件【" + books + "】正被另一个运行中的本程序" + (user.isEmpty() ? QString() : "（用户 " + user + "）") +
           "使用，不能再打开一个程序同时使用它！\n请在那个程序中继续工作，或者等它退出后再启动。";
}

// A running copy as a child of the test: it holds its locks until it is
// killed, says "running" once it holds them and "raised" each time another
// copy asks it to come to the front. YL_ANSWERS "no": it never answers.
std::unique_ptr<QProcess> runningCopy(const QString& home, const QMap<QString, QString>& more = {})
{
    QMap<QString, QString> env = more;
    env.insert("YLMOBILE_HOME", home);
    std::unique_ptr<QProcess> running = ChildProcess::startChild("run as a copy", env);
    if (!running->waitForReadyRead(30000) || running->readLine() != QByteArray("running\n"))
        qWarning() << "the copy did not start:" << running->readAllStandardError();
    return running;
}

void end(QProcess& running)
{
    running.kill();
    running.waitForFinished(30000);
}

// The address of name in the abstract namespace of local sockets.
socklen_t addressOf(const QString& name, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = name.toUtf8();
    std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
}

// A client's end of a connection to the local socket name; -1 where none could be made.
int connectedTo(const QString& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address;
    const socklen_t size = addressOf(name, address);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket that takes the name and listens under it, never served; -1 where
// the name could not be had.
int listeningUnder(const QString& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address;
    const socklen_t size = addressOf(name, address);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the other end has closed the connection fd (it reads its end).
bool closedByPeer(int fd)
{
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// How many descriptors the process has open.
int descriptorsOf(qint64 pid) { return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size()); }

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
        if (qEnvironmentVariableIsSet("YL_AS_OTHER_USER") && !becomeTheOtherUser())
            return 3;
        SingleInstance running;
        if (!running.CheckSingleInstance())
            return 2;
        QObject::connect(&running, &SingleInstance::raiseRequested, [] { QTextStream(stdout) << "raised" << Qt::endl; });
        QTextStream(stdout) << "running" << Qt::endl;
        if (qEnvironmentVariable("YL_ANSWERS") == "no")
            for (;;)
                ::pause();
        return QCoreApplication::exec();
    }
    if (work == "write to the books") {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
        db.setDatabaseName(qEnvironmentVariable("YL_BOOKS"));
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        QSqlQuery q(db);
        QTextStream(stdout) << (db.open() && q.exec("insert into t values (2)") ? QStringLiteral("written")
                                                                                  : q.lastError().databaseText());
        return 0;
    }
    if (work == "hold connections as another user") {
        // Connects YL_COUNT times to the socket YL_NAME and asks each time,
        // then tells how many the copy answered and how many it closed.
        if (!becomeTheOtherUser())
            return 3;
        std::vector<int> held;
        for (int i = 0; i < qEnvironmentVariableIntValue("YL_COUNT"); ++i) {
            const int fd = connectedTo(qEnvironmentVariable("YL_NAME"));
            if (fd >= 0) {
                ::send(fd, "raise\n", 6, MSG_NOSIGNAL);
                held.push_back(fd);
            }
        }
        int answered = 0, closed = 0;
        for (const int fd : held) {
            pollfd p{fd, POLLIN, 0};
            char said[16] = {};
            if (::poll(&p, 1, 30000) == 1 && ::recv(fd, said, sizeof said, 0) > 0)
                ++answered;
            else
                closed += closedByPeer(fd) ? 1 : 0;
        }
        QTextStream(stdout) << "answered " << answered << " closed " << closed << Qt::endl;
        // Held until the test ends this child.
        for (;;)
            ::pause();
    }
    if (work == "take the name as another user") {
        if (!becomeTheOtherUser())
            return 3;
        if (listeningUnder(qEnvironmentVariable("YL_NAME")) < 0)
            return 4;
        QTextStream(stdout) << "taken" << Qt::endl;
        for (;;)
            ::pause();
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
        UseDataFolder(dir.path());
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
        // However long a busy machine takes to start it, within the test's cap.
        const QDeadlineTimer cap(ChildProcess::cap());
        second.start(program, {});
        QVERIFY(second.waitForStarted(int(cap.remainingTime())));
        QTRY_VERIFY_WITH_TIMEOUT(raised.count() > 0, int(cap.remainingTime()));
        // Ended while the test waited for the raise, or ending.
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(int(qMax<qint64>(cap.remainingTime(), 1))));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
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
        UseDataFolder(dir.path());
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
        UseDataFolder(dir.path());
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
        QTest::newRow("a folder whose books are its books by another name") << "twin";
    }
    void aRunningCopyStandsWhenItsLockFilesAreRemoved()
    {
        QFETCH(QString, second);
        QTemporaryDir dir;
        const QString shop = dir.filePath("shop");
        QVERIFY(QDir().mkpath(shop));
        QVERIFY(QDir().mkpath(dir.filePath("branch")));
        QVERIFY(QDir().mkpath(dir.filePath("twin")));
        writeFile(shop + "/ylmobile.db", "the books");
        QVERIFY(QFile::link(shop, dir.filePath("link")));
        QVERIFY(QFile::link(shop + "/ylmobile.db", dir.filePath("branch/ylmobile.db")));
        QCOMPARE(::link(QFile::encodeName(shop + "/ylmobile.db"), QFile::encodeName(dir.filePath("twin/ylmobile.db"))), 0);
        UseDataFolder(shop);
        const QStringList lockFiles = ::lockFiles();
        const auto removed = qScopeGuard([&] {
            for (const QString& f : lockFiles)
                QFile::remove(f);
        });

        const std::unique_ptr<QProcess> running = ChildProcess::startChild("run as a copy", {{"YLMOBILE_HOME", shop}});
        QVERIFY(running->waitForReadyRead(30000));
        QCOMPARE(running->readLine(), QByteArray("running\n"));
        for (const QString& f : lockFiles)
            QVERIFY2(QFile::remove(f), qPrintable(f));

        UseDataFolder(dir.filePath(second));
        QCOMPARE(checked(), "another copy runs");
        QTRY_VERIFY_WITH_TIMEOUT(running->canReadLine(), 30000);
        QCOMPARE(running->readLine(), QByteArray("raised\n"));
        QCOMPARE(running->state(), QProcess::Running);

        running->kill();
        QVERIFY(running->waitForFinished(30000));
        QCOMPARE(checked(), "the only copy");
    }

    // Books of their own run as copies of their own, wherever their files lie:
    // each shop's books a link into one folder of a data disk, or a second
    // shop's books a link to a file in the first shop's folder.
    void separateBooksRunSideBySide_data()
    {
        QTest::addColumn<QString>("first");    // where each shop's books lie, in dir
        QTest::addColumn<QString>("second");
        QTest::newRow("each shop's books in one folder") << "books/shopA.db" << "books/shopB.db";
        QTest::newRow("the second shop's books in the first shop's folder") << "shopA/ylmobile.db" << "shopA/shopB.db";
    }
    void separateBooksRunSideBySide()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QTemporaryDir dir;
        for (const char* folder : {"books", "shopA", "shopB"})
            QVERIFY(QDir(dir.path()).mkpath(folder));
        writeFile(dir.filePath(first), "shop A's books");
        writeFile(dir.filePath(second), "shop B's books");
        for (const auto& [shop, books] : {std::pair{"shopA", first}, std::pair{"shopB", second}}) {
            const QString name = dir.filePath(QString(shop) + "/ylmobile.db");
            if (dir.filePath(books) != name)
                QVERIFY(QFile::link(dir.filePath(books), name));
        }

        const std::unique_ptr<QProcess> shopA = runningCopy(dir.filePath("shopA"));
        UseDataFolder(dir.filePath("shopB"));
        QCOMPARE(checked(), "the only copy");
        QVERIFY(!shopA->canReadLine());   // not raised
        // Shop A's books stay its own.
        UseDataFolder(dir.filePath("shopA"));
        QCOMPARE(checked(), "another copy runs");
        end(*shopA);
    }

    // SQLite keeps a log for each name of a database: books with a second
    // name (a hard link) are told at the start, naming the file.
    void booksWithASecondNameAreTold()
    {
        QTemporaryDir dir;
        const QString books = dir.filePath("shop/ylmobile.db");
        QVERIFY(QDir(dir.path()).mkpath("shop"));
        writeFile(books, "the books");
        UseDataFolder(dir.filePath("shop"));
        QCOMPARE(SingleInstance::BooksNamesText(), QString());
        QCOMPARE(::link(QFile::encodeName(books), QFile::encodeName(dir.filePath("ylmobile-copy.db"))), 0);
        QCOMPARE(SingleInstance::BooksNamesText(),
                 "数据库文件【" + books + "】在磁盘上还有另外1个名称（硬链接）。数据库按文件名记录未写回的数据（-wal 日志），"
                 "用不同的名称打开同一份数据，可能丢失已经保存的数据，甚至损坏数据库！\n"
                 "请只保留这一个名称，其他地方需要时改用符号链接（ln -s）指向它。");
        // Kept as a symbolic link elsewhere, it is the file that is told.
        QVERIFY(QDir(dir.path()).mkpath("branch"));
        QVERIFY(QFile::link(books, dir.filePath("branch/ylmobile.db")));
        UseDataFolder(dir.filePath("branch"));
        QVERIFY(SingleInstance::BooksNamesText().contains("【" + books + "】"));
    }

    // The lock of the books' file never closes a descriptor of it that a
    // connection of SQLite's may need: let go of while a connection of the
    // process holds the file, SQLite's locks on it stand, and the descriptor
    // goes once the connection has closed.
    void lettingGoOfTheBooksKeepsSqlitesLocks()
    {
        QTemporaryDir dir;
        const QString books = dir.filePath("ylmobile.db");
        const int before = descriptorsOf(QCoreApplication::applicationPid());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "held");
            db.setDatabaseName(books);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("create table t(x)"));
            QVERIFY(q.exec("begin exclusive"));
            QVERIFY(q.exec("insert into t values (1)"));
            BooksLock lock;
            QCOMPARE(lock.take(books).outcome, BooksLock::Outcome::Taken);
            lock.release();
            const ChildOutcome writer = ChildProcess::runChild("write to the books", {{"YL_BOOKS", books}});
            QCOMPARE(writer.output, "database is locked");
            QVERIFY(q.exec("commit"));
        }
        QSqlDatabase::removeDatabase("held");
        BooksLock again;
        QCOMPARE(again.take(books).outcome, BooksLock::Outcome::Taken);
        again.release();
        QCOMPARE(descriptorsOf(QCoreApplication::applicationPid()), before);
    }

    // A restore or a compaction puts a new file in the books' place: the lock
    // follows it, held before the rename and after it. A rename that did not
    // happen leaves the lock where it was.
    void theLockFollowsTheBooksIntoTheirNewFile()
    {
        QTemporaryDir dir;
        const QString books = dir.filePath("ylmobile.db"), whole = dir.filePath("ylmobile.db.compact");
        writeFile(books, "the books");
        BooksLock held;
        bool heard = false;
        held.setMovedHandler([&] { heard = true; });
        QCOMPARE(held.take(books).outcome, BooksLock::Outcome::Taken);
        writeFile(whole, "the books, compacted");
        {
            const BooksLock::Move failed(books, whole);
            BooksLock other;
            QCOMPARE(other.take(whole).outcome, BooksLock::Outcome::HeldByAnother);
        }
        BooksLock other;
        QCOMPARE(other.take(whole).outcome, BooksLock::Outcome::Taken);
        other.release();
        QVERIFY(!heard);
        QVERIFY(held.holds(books));

        BooksLock::Move follow(books, whole);
        QCOMPARE(::rename(QFile::encodeName(whole), QFile::encodeName(books)), 0);
        follow.done();
        QVERIFY(heard);
        QVERIFY(held.holds(books));
        QCOMPARE(other.take(books).outcome, BooksLock::Outcome::HeldByAnother);
    }

    // After a restore or a compaction the copy's lock file and the name it
    // answers under follow the books' new file, and those of the file
    // replaced go: a file given its number later (another shop's books) is
    // not taken for these books. However often it happens, the copy holds
    // as many descriptors as before.
    void theLockFileAndTheNameFollowTheBooks()
    {
        QTemporaryDir dir;
        const QString books = dir.filePath("shop/ylmobile.db"), whole = dir.filePath("shop/ylmobile.db.compact");
        QVERIFY(QDir(dir.path()).mkpath("shop"));
        writeFile(books, "the books");
        UseDataFolder(dir.filePath("shop"));
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());
        const QDir locks(SingleInstance::lockFolder());
        const qint64 user = ::geteuid();
        const int quiet = descriptorsOf(QCoreApplication::applicationPid());
        for (int round = 0; round < 5; ++round) {
            const QString before = SingleInstance::fileLockName();
            QVERIFY(QFile::exists(locks.filePath(before + ".lock")));
            QCOMPARE(ListeningUser(before), user);
            writeFile(whole, "the books, compacted " + QByteArray::number(round));
            BooksLock::Move follow(books, whole);
            QCOMPARE(::rename(QFile::encodeName(whole), QFile::encodeName(books)), 0);
            follow.done();
            const QString after = SingleInstance::fileLockName();
            QVERIFY(after != before);
            QTRY_COMPARE(ListeningUser(after), user);
            QVERIFY(QFile::exists(locks.filePath(after + ".lock")));
            QVERIFY(!QFile::exists(locks.filePath(before + ".lock")));
            QCOMPARE(ListeningUser(before), -1);
            QCOMPARE(ListeningUser(SingleInstance::lockName()), user);
        }
        // Once the copy has closed the connections the test made to look.
        QTRY_COMPARE(descriptorsOf(QCoreApplication::applicationPid()), quiet);
        QCOMPARE(checked(), "another copy runs");
        first.ReleaseInstanceMutex();
        QVERIFY(!QFile::exists(locks.filePath(SingleInstance::lockName() + ".lock")));
        QVERIFY(!QFile::exists(locks.filePath(SingleInstance::fileLockName() + ".lock")));
    }

    // The lock files are kept where no other user can write: the user's
    // runtime folder where it is the user's own and private, else a private
    // folder of the user's in the temporary folder.
    void theLockFilesAreKeptWhereOnlyTheUserWrites_data()
    {
        QTest::addColumn<QString>("runtime");   // the folder XDG_RUNTIME_DIR names
        QTest::addColumn<bool>("used");
        QTest::newRow("the user's, private") << "private" << true;
        QTest::newRow("open to others") << "open" << false;
        QTest::newRow("a relative path") << "relative" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("unset") << "unset" << false;
    }
    void theLockFilesAreKeptWhereOnlyTheUserWrites()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, used);
        QTemporaryDir dir;
        const QString folder = dir.filePath("runtime");
        if (runtime == "private" || runtime == "open" || runtime == "relative")
            QCOMPARE(::mkdir(QFile::encodeName(folder).constData(), runtime == "open" ? 0755 : 0700), 0);
        // Within the temporary folder of the test's own: another test's copies
        // may use the user's folder in the system's meanwhile.
        const QString temp = dir.filePath("tmp");
        QCOMPARE(::mkdir(QFile::encodeName(temp).constData(), 0700), 0);
        const auto tempSet = settingFor("TMPDIR", QFile::encodeName(temp));
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(cwd); });
        const auto runtimeSet = settingFor("XDG_RUNTIME_DIR", runtime == "unset"      ? QByteArray()
                                                              : runtime == "relative" ? QByteArray("runtime")
                                                                                      : QFile::encodeName(folder));
        UseDataFolder(dir.filePath("shop"));
        const QString expected = used ? folder : ownTemporaryFolder();
        QCOMPARE(SingleInstance::lockFolder(), expected);
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());
        QVERIFY(QFile::exists(expected + "/" + SingleInstance::lockName() + ".lock"));
        struct stat st = {};
        QCOMPARE(::lstat(QFile::encodeName(expected).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0);
        QCOMPARE(checked(), "another copy runs");
        first.ReleaseInstanceMutex();
        // The folder made in the temporary folder goes with its last lock file.
        QVERIFY(!QFile::exists(expected + "/" + SingleInstance::lockName() + ".lock"));
        QCOMPARE(QFileInfo::exists(expected), used);
        QCOMPARE(checked(), "the only copy");
    }

    // Another user cannot keep the program from starting by taking the name
    // of the user's folder in the shared temporary folder first: the copy
    // runs without lock files, and the lock of its books keeps a second copy
    // out (the second start raises it). What stands under the name is left as
    // it is; a folder of the user's own that others may write in is made private.
    void aNameAnotherUserTookInTheTemporaryFolder_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("used");   // whether the lock files are kept there all the same
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a link to a folder") << "link" << false;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("another user's folder") << "other's folder" << false;
        QTest::newRow("the user's folder, open to others") << "open folder" << true;
    }
    void aNameAnotherUserTookInTheTemporaryFolder()
    {
        QFETCH(QString, what);
        QFETCH(bool, used);
        const passwd* other = ::getpwnam(kOtherUser);
        if (what == "other's folder" && (::geteuid() != 0 || !other))
            QSKIP("another user's folder needs the test to run as root");
        QTemporaryDir dir;
        const QString temp = dir.filePath("tmp");
        QCOMPARE(::mkdir(QFile::encodeName(temp).constData(), 0700), 0);
        QVERIFY(QFile::setPermissions(temp, QFileDevice::Permissions(0x7777)));
        const auto tempSet = settingFor("TMPDIR", QFile::encodeName(temp));
        const auto noRuntimeFolder = settingFor("XDG_RUNTIME_DIR", QByteArray());
        const QString name = ownTemporaryFolder();
        const QByteArray named = QFile::encodeName(name);
        const QString elsewhere = dir.filePath("elsewhere");
        QVERIFY(QDir().mkdir(elsewhere));
        if (what == "file") {
            writeFile(name, "another user's file");
        } else if (what == "link") {
            QVERIFY(QFile::link(elsewhere, name));
        } else if (what == "fifo") {
            QCOMPARE(::mkfifo(named.constData(), 0666), 0);
        } else {
            QCOMPARE(::mkdir(named.constData(), 0777), 0);
            QCOMPARE(::chmod(named.constData(), 0777), 0);
            if (what == "other's folder")
                QCOMPARE(::chown(named.constData(), other->pw_uid, other->pw_gid), 0);
        }
        struct stat before = {};
        QCOMPARE(::lstat(named.constData(), &before), 0);

        QVERIFY(QDir().mkpath(dir.filePath("shop")));
        writeFile(dir.filePath("shop/ylmobile.db"), "the books");
        UseDataFolder(dir.filePath("shop"));
        QCOMPARE(SingleInstance::lockFolder(), used ? name : QString());
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());
        QCOMPARE(QFile::exists(lockFile()), used);
        struct stat after = {};
        QCOMPARE(::lstat(named.constData(), &after), 0);
        QCOMPARE(checked(), "another copy runs");
        first.ReleaseInstanceMutex();
        QCOMPARE(checked(), "the only copy");

        if (used) {
            // Made private while in use, and gone with its last lock file.
            QCOMPARE(after.st_mode & 07777, mode_t(0700));
            QVERIFY(!QFileInfo::exists(name));
            return;
        }
        // Left as it was; nothing made through the link.
        QCOMPARE(::lstat(named.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_mode, before.st_mode);
        QVERIFY(QDir(elsewhere).isEmpty());
        if (what == "file")
            QCOMPARE(contentOf(name), QByteArray("another user's file"));
    }

    // The running copy serves only processes of its own user: another user's
    // connections are closed at once, so a thousand of them held cost the copy
    // no descriptors, and its own user's second start still raises it.
    void theCopyServesOnlyItsOwnUser()
    {
        if (::geteuid() != 0 || !::getpwnam(kOtherUser))
            QSKIP("another user's process needs the test to run as root");
        QTemporaryDir dir;
        const QString shop = dir.filePath("shop");
        UseDataFolder(shop);
        const std::unique_ptr<QProcess> running = runningCopy(shop);
        const int quiet = descriptorsOf(running->processId());
        const std::unique_ptr<QProcess> other = ChildProcess::startChild(
            "hold connections as another user", {{"YL_NAME", SingleInstance::lockName()}, {"YL_COUNT", "1000"}});
        QVERIFY(other->waitForReadyRead(60000));
        QCOMPARE(other->readLine().trimmed(), QByteArray("answered 0 closed 1000"));
        QVERIFY(descriptorsOf(running->processId()) <= quiet + RaiseListener::kMostHeld);
        QVERIFY(!running->canReadLine());
        // Its own user's start, while the other's connections are held.
        QCOMPARE(checked(), "another copy runs");
        QTRY_VERIFY_WITH_TIMEOUT(running->canReadLine(), 30000);
        QCOMPARE(running->readLine(), QByteArray("raised\n"));
        end(*other);
        end(*running);
    }

    // Connections of the copy's own user are held a short while at most, and
    // only a few at once: the ones over are closed at once, the silent ones
    // after their time, one that says too much without a line at once.
    void connectionsAreFewAndShort()
    {
        const QString name = QStringLiteral("ylmobile-test-%1").arg(QCoreApplication::applicationPid());
        RaiseListener listener;
        QVERIFY(listener.listen(name));
        QSignalSpy raised(&listener, &RaiseListener::raiseRequested);
        // Fewer than the system queues for a socket nobody accepts from yet.
        std::vector<int> silent;
        for (int i = 0; i < 12; ++i)
            silent.push_back(connectedTo(name));
        QTRY_VERIFY(std::count_if(silent.begin(), silent.end(), closedByPeer) == 12 - RaiseListener::kMostHeld);
        QCOMPARE(listener.connectionsHeld(), RaiseListener::kMostHeld);
        QTRY_COMPARE_WITH_TIMEOUT(listener.connectionsHeld(), 0, 30000);
        QTRY_VERIFY(std::all_of(silent.begin(), silent.end(), closedByPeer));
        for (const int fd : silent)
            ::close(fd);

        const int talker = connectedTo(name);
        const QByteArray tooMuch(200, 'x');
        QCOMPARE(::send(talker, tooMuch.constData(), size_t(tooMuch.size()), MSG_NOSIGNAL), ssize_t(tooMuch.size()));
        QTRY_VERIFY(closedByPeer(talker));
        ::close(talker);
        QCOMPARE(raised.count(), 0);
        QVERIFY(AskToComeToTheFront(name, QDeadlineTimer(30000)));
        QCOMPARE(raised.count(), 1);
    }

    // A name that another process took first: the copy runs all the same, and
    // a second start, unanswered there, says that the books are in use.
    void aNameTakenFirst_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("by a process of this user") << false;
        QTest::newRow("by another user's process") << true;
    }
    void aNameTakenFirst()
    {
        QFETCH(bool, otherUser);
        if (otherUser && (::geteuid() != 0 || !::getpwnam(kOtherUser)))
            QSKIP("another user's process needs the test to run as root");
        QTemporaryDir dir;
        UseDataFolder(dir.filePath("shop"));
        std::unique_ptr<QProcess> taker;
        int taken = -1;
        if (otherUser) {
            taker = ChildProcess::startChild("take the name as another user", {{"YL_NAME", SingleInstance::lockName()}});
            QVERIFY(taker->waitForReadyRead(30000));
            QCOMPARE(taker->readLine(), QByteArray("taken\n"));
        } else {
            taken = listeningUnder(SingleInstance::lockName());
            QVERIFY(taken >= 0);
        }
        const auto ended = qScopeGuard([&] {
            if (taker)
                end(*taker);
            if (taken >= 0)
                ::close(taken);
        });
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());
        QCOMPARE(checked(), inUseText(dir.filePath("shop/ylmobile.db"), thisUser()));
        first.ReleaseInstanceMutex();
        QCOMPARE(checked(), "the only copy");
    }

    // Where the running copy cannot be raised (it does not answer, or it is
    // another user's), the start says that the books are in use, by whom (the
    // user of the process that listens under the books' name), and ends with
    // a code that says so.
    void aCopyThatCannotBeRaisedIsTold_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::newRow("a copy that does not answer") << "this user";
        QTest::newRow("the same, its lock files removed") << "lock files removed";
        QTest::newRow("another user's copy") << "another user";
    }
    void aCopyThatCannotBeRaisedIsTold()
    {
        QFETCH(QString, copy);
        const bool otherUser = copy == "another user";
        if (otherUser && (::geteuid() != 0 || !::getpwnam(kOtherUser)))
            QSKIP("another user's copy needs the test to run as root");
        // The other user reaches the shop's folder through the temporary
        // folder, or through /tmp where that is private to this user (as
        // libpam-tmpdir makes it).
        const QString shared = othersReach(QDir::tempPath()) ? QDir::tempPath() : QStringLiteral("/tmp");
        if (otherUser && !othersReach(shared))
            QSKIP("neither the temporary folder nor /tmp lets another user through");
        QTemporaryDir dir(shared + "/tst_singleinstance-XXXXXX");
        const QString shop = dir.filePath("shop");
        QVERIFY(QDir().mkpath(shop));
        writeFile(shop + "/ylmobile.db", "the books");
        // Shared with the other user, as a folder of the group would be.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(shop, QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(shop + "/ylmobile.db", QFileDevice::Permissions(0x6666)));
        UseDataFolder(shop);
        QMap<QString, QString> env{{"YL_ANSWERS", "no"}};
        if (otherUser) {
            // Its lock files in a folder of its own in the shared folder.
            env.insert("YL_AS_OTHER_USER", "1");
            env.insert("TMPDIR", dir.path());
            env.insert("XDG_RUNTIME_DIR", "");
        }
        const std::unique_ptr<QProcess> running = runningCopy(shop, env);
        QCOMPARE(running->state(), QProcess::Running);
        if (copy == "lock files removed")
            for (const QString& f : lockFiles())
                QVERIFY2(QFile::remove(f), qPrintable(f));

        ScriptedMessages messages;
        SingleInstance second;
        QCOMPARE(second.StartCheck(), 2);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, "提醒");
        QCOMPARE(messages.shown[0].icon(), Mb::IconWarning);
        const QString user = otherUser ? QString(kOtherUser) : thisUser();
        QCOMPARE(messages.shown[0].text, inUseText(shop + "/ylmobile.db", user));
        end(*running);
        // Once it is gone the books are free, and nothing was left in the way.
        QCOMPARE(checked(), "the only copy");
    }

    // A file system that keeps no locks refuses the start with advice that
    // fits, and leaves nothing behind; a lock interrupted by a signal is asked
    // for again.
    void aFileSystemWithoutLocks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("told");   // %1 the temporary folder, %2 the books, %3 the system's words
        const QString temp = "临时文件夹【%1】所在的文件系统不支持文件锁，程序无法确认是否已有一个程序在使用同一份数据，程序不能启动！\n"
                             "请把环境变量 TMPDIR 设为本机磁盘上的文件夹后再试。\n详细信息：%3";
        const QString books = "数据库文件【%2】所在的文件系统不支持文件锁，程序无法确认是否已有一个程序在使用这份数据，程序不能启动！\n"
                              "数据库只能放在支持文件锁的磁盘上，请把数据文件夹（环境变量 YLMOBILE_HOME）设在本机磁盘上后再试。\n"
                              "详细信息：%3";
        QTest::newRow("temporary folder: no locks") << "temporary folder" << ENOLCK << temp;
        QTest::newRow("temporary folder: not supported") << "temporary folder" << EOPNOTSUPP << temp;
        QTest::newRow("books: no locks") << "books" << ENOLCK << books;
        QTest::newRow("books: not supported") << "books" << EOPNOTSUPP << books;
        QTest::newRow("temporary folder: interrupted") << "temporary folder" << EINTR << "the only copy";
        QTest::newRow("books: interrupted") << "books" << EINTR << "the only copy";
    }
    void aFileSystemWithoutLocks()
    {
        QFETCH(QString, where);
        QFETCH(int, error);
        QFETCH(QString, told);
        // The lock files in the user's folder in the temporary folder.
        const auto noRuntimeFolder = settingFor("XDG_RUNTIME_DIR", QByteArray());
        QTemporaryDir dir;
        const QString shop = dir.filePath("shop");
        QVERIFY(QDir().mkpath(shop));
        writeFile(shop + "/ylmobile.db", "the books");
        UseDataFolder(shop);
        const QStringList before = QDir::temp().entryList({"ylmobile-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
        refusals.error = error;
        (where == "books" ? refusals.fileLocks : refusals.flocks) = 1;
        const QString outcome = checked();
        const bool refused = refusals.fileLocks + refusals.flocks == 0;
        refusals.fileLocks = refusals.flocks = 0;
        QVERIFY(refused);
        QCOMPARE(outcome, QString(told)
                              .replace("%1", QDir::tempPath())
                              .replace("%2", shop + "/ylmobile.db")
                              .replace("%3", QString::fromLocal8Bit(std::strerror(error))));
        QCOMPARE(QDir::temp().entryList({"ylmobile-*"}, QDir::AllEntries | QDir::Hidden | QDir::System), before);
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
        UseDataFolder(dir.filePath("shop"));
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

        UseDataFolder(real);
        const QString byRealName = SingleInstance::lockName();
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());

        UseDataFolder(link + "/");
        QCOMPARE(SingleInstance::lockName(), byRealName);
        SingleInstance second;
        QVERIFY(!second.CheckSingleInstance());

        // Also for a folder the first start will make.
        UseDataFolder(link + "/branch");
        const QString byLink = SingleInstance::lockName();
        UseDataFolder(real + "/branch");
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

        UseDataFolder(shop);
        const QString byShop = SingleInstance::lockName();
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());

        UseDataFolder(branch);
        QCOMPARE(SingleInstance::lockName(), byShop);
        SingleInstance second;
        QVERIFY(!second.CheckSingleInstance());

        // A folder with books of its own is a shop of its own.
        UseDataFolder(own);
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

        UseDataFolder(shop);
        SingleInstance first;
        QVERIFY(first.CheckSingleInstance());
        UseDataFolder(branch);
        QCOMPARE(checked(), "another copy runs");

        // The books replaced by a rename, as a compaction does.
        {
            QFile compacted(shop + "/ylmobile.db.compact");
            QVERIFY(compacted.open(QIODevice::WriteOnly));
            compacted.write("the books, compacted");
        }
        QCOMPARE(::rename(QFile::encodeName(shop + "/ylmobile.db.compact"), QFile::encodeName(shop + "/ylmobile.db")), 0);
        UseDataFolder(shop);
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
        const auto noRuntimeFolder = settingFor("XDG_RUNTIME_DIR", QByteArray());
        QTemporaryDir dir;
        const QString home = dir.filePath("shop");
        UseDataFolder(home);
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
                {{"YL_FOLDER", temp}, {"YL_DISK", folder}, {"TMPDIR", temp}, {"YLMOBILE_HOME", home}, {"XDG_RUNTIME_DIR", ""}});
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
    // The copies this test runs, and those it kills, keep their lock files in
    // a runtime folder of the test's own, which goes with it.
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 1;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    TestSingleInstance tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_singleinstance.moc"
