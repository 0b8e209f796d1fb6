#include "ChildProcess.h"
#include <QtTest>
#include <csignal>
#include <cstdio>

namespace {
// The state of the process pid as the system tells it ('T' stopped, 'Z' a
// zombie nobody has reaped yet…); '?' where there is no such process.
char stateOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state >= 2 && state < line.size() ? line[state] : '?';
}

// Whether the process pid has ended (gone, or a zombie).
bool ended(qint64 pid)
{
    const char state = stateOf(pid);
    return state == '?' || state == 'Z' || state == 'X';
}
}

// How a test is told a child it ran ended: on its own, killed (as at a stop
// point), or still running at its cap, which the test ended and says so; and
// that a child ends with its test, whatever ends the test.
class TestChildProcess : public QObject {
    Q_OBJECT

private slots:
    void tellsHowAChildEnded_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<bool>("killed");
        QTest::addColumn<bool>("overCap");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("ends on its own") << "end" << false << false << 3;
        QTest::newRow("killed at its stop point") << "die" << true << false << 0;
        QTest::newRow("still running at its cap") << "stay" << false << true << -1;
    }
    void tellsHowAChildEnded()
    {
        QFETCH(QString, work);
        QFETCH(bool, killed);
        QFETCH(bool, overCap);
        QFETCH(int, exitCode);
        // The child that stays is given a cap of a second and a half; the
        // others the cap under this program's watchdog.
        const qint64 cap = overCap ? 1500 : ChildProcess::cap();
        QElapsedTimer took;
        took.start();
        const ChildOutcome child = ChildProcess::runChild(work, {}, cap);
        const qint64 ms = took.elapsed();

        QVERIFY(child.started);
        QCOMPARE(child.killed, killed);
        QCOMPARE(child.overCap, overCap);
        if (!killed)
            QCOMPARE(child.exitCode, exitCode);
        QCOMPARE(child.output, work == "end" ? "ended\n" : "");
        if (overCap) {
            QVERIFY2(ms >= 1500, qPrintable(QString::number(ms)));
            QCOMPARE(child.errors, "the test ended the child \"stay\" at its cap of 1.5 s: it was still running\n");
        } else {
            QCOMPARE(child.errors, "");
        }
    }

    // The cap is what is left of the watchdog less a tenth of it, at least a
    // second, counted from the program's start: this function runs after the
    // one above, some seconds into the program.
    void theCapCountsFromTheProgramsStart()
    {
        QCOMPARE(ChildProcess::capUnder(300000, 0), 270000);
        QCOMPARE(ChildProcess::capUnder(570000, 400000), 113000);
        QCOMPARE(ChildProcess::capUnder(5000, 4000), 1000);
        bool set = false;
        qint64 watchdog = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &set);
        if (!set || watchdog <= 0)
            watchdog = 300000;
        const qint64 ran = ChildProcess::programStart.elapsed();
        QVERIFY2(ran >= 1500, qPrintable(QString::number(ran)));
        const qint64 cap = ChildProcess::cap();
        QVERIFY2(cap <= ChildProcess::capUnder(watchdog, ran),
                 qPrintable(QStringLiteral("a cap of %1 ms under a watchdog of %2 ms, %3 ms into the program")
                                .arg(cap)
                                .arg(watchdog)
                                .arg(ran)));
    }

    // A test ended from outside (QtTest's watchdog, ctest's limit) takes its
    // children with it, also one it had stopped and one in namespaces of its
    // own: here a child of this program starts one, then is killed.
    void aChildEndsWithItsTest_data()
    {
        QTest::addColumn<QString>("grandchild");
        QTest::newRow("stopped") << "stop";
        QTest::newRow("in namespaces of its own") << "stay in namespaces";
    }
    void aChildEndsWithItsTest()
    {
        QFETCH(QString, grandchild);
        if (grandchild == "stay in namespaces" && !ChildProcess::ownMountsAvailable())
            QSKIP("this system gives a test process no namespaces of its own");
        const ChildOutcome test = ChildProcess::runChild("start one and be killed", {{"YL_GRANDCHILD", grandchild}});
        QVERIFY2(test.started && test.killed, qPrintable(test.errors));
        bool isPid = false;
        const qint64 pid = test.output.trimmed().toLongLong(&isPid);
        QVERIFY2(isPid && pid > 0, qPrintable(test.output + test.errors));
        QDeadlineTimer deadline(20000);
        while (!ended(pid) && !deadline.hasExpired())
            QThread::msleep(20);
        const bool left = !ended(pid);
        if (left)
            ::kill(pid_t(pid), SIGKILL);
        QVERIFY2(!left, "the child's child outlived it");
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray work = qgetenv("YL_CHILD");
    if (work == "end") {
        std::fputs("ended\n", stdout);
        return 3;
    }
    if (work == "die")
        std::raise(SIGKILL);
    if (work == "stay")
        for (;;)
            QThread::sleep(1);
    if (work == "stop") {
        std::raise(SIGSTOP);
        return 0;
    }
    if (work == "start one and be killed") {
        // Starts its child, says its process id once it runs (or has stopped
        // itself), and is killed as ctest kills a test past its limit.
        const QString grandchild = qEnvironmentVariable("YL_GRANDCHILD");
        QProcess p;
        if (grandchild == "stop") {
            ChildProcess::prepare(p, grandchild, {});
            p.start(QCoreApplication::applicationFilePath(), {});
        } else {
            ChildProcess::prepare(p, QStringLiteral("stay"), {});
            p.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                QStringLiteral("exec \"$0\""), QCoreApplication::applicationFilePath()});
        }
        if (!p.waitForStarted(30000))
            return 2;
        const qint64 pid = p.processId();
        // Stopped, or running this program (past unshare and sh).
        const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
        QDeadlineTimer deadline(30000);
        for (;;) {
            if (grandchild == "stop" ? stateOf(pid) == 'T'
                                     : QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == exe)
                break;
            if (deadline.hasExpired())
                return 4;
            QThread::msleep(10);
        }
        std::printf("%lld\n", pid);
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
    TestChildProcess tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_childprocess.moc"
