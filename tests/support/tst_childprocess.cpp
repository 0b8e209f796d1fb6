#include "ChildProcess.h"
#include <QtTest>
#include <csignal>
#include <cstdio>

// How a test is told a child it ran ended: on its own, killed (as at a stop
// point), or still running at its cap, which the test ended and says so.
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
        // The cap follows the function watchdog the test runs under, less a
        // tenth: here as under a watchdog of five seconds.
        const QByteArray watchdog = qgetenv("QTEST_FUNCTION_TIMEOUT");
        qputenv("QTEST_FUNCTION_TIMEOUT", "5000");
        QElapsedTimer took;
        took.start();
        const ChildOutcome child = ChildProcess::runChild(work);
        const qint64 ms = took.elapsed();
        if (watchdog.isNull())
            qunsetenv("QTEST_FUNCTION_TIMEOUT");
        else
            qputenv("QTEST_FUNCTION_TIMEOUT", watchdog);

        QVERIFY(child.started);
        QCOMPARE(child.killed, killed);
        QCOMPARE(child.overCap, overCap);
        if (!killed)
            QCOMPARE(child.exitCode, exitCode);
        QCOMPARE(child.output, work == "end" ? "ended\n" : "");
        if (overCap) {
            QVERIFY2(ms >= 4000, qPrintable(QString::number(ms)));
            QVERIFY2(child.errors.startsWith("the test ended the child \"stay\" at its cap of 4.") &&
                         child.errors.endsWith(" s: it was still running\n"),
                     qPrintable(child.errors));
        } else {
            QCOMPARE(child.errors, "");
        }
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
    TestChildProcess tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_childprocess.moc"
