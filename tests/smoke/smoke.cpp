// Starts the real program under a virtual display with a fresh data folder,
// logs the administrator in by typing at the login window (xdotool), checks
// that the main window comes up, then leaves through 系统管理 › 退出系统 and
// answers the exit question: the program must end with code 0.
#include <QtTest>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Runs xdotool and returns what it printed (window ids, one a line).
QString xdo(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8"); // window names are matched as UTF-8
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The first visible window whose name matches, polling until the deadline.
QString waitForWindow(const QString& namePattern, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const QString out = xdo({"search", "--onlyvisible", "--name", namePattern});
        if (!out.isEmpty())
            return out.split('\n').first().trimmed();
        QTest::qWait(250);
    }
    return {};
}

void focus(const QString& window)
{
    xdo({"windowfocus", "--sync", window});
    QTest::qWait(300);
}
}

class Smoke : public QObject {
    Q_OBJECT
private slots:
    void logsInAndLeaves()
    {
        QTemporaryDir dir;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("YLMOBILE_HOME", dir.path());
        env.insert("YLMOBILE_ADMIN_PASSWORD", "Smoke-9x");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(qEnvironmentVariable("YLMOBILE_TEST_BIN"), {});
        QVERIFY(p.waitForStarted());
        auto cleanup = qScopeGuard([&p] {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(10000);
            }
        });

        // The login comes up once the databases exist.
        const QString login = waitForWindow("^操作员登陆", 60000);
        QVERIFY2(!login.isEmpty(), "the login window did not appear");
        QVERIFY(QFile::exists(dir.path() + "/ylmobile.db"));
        QVERIFY(!waitForWindow("^砚澜手机销售管理系统", 500).size());

        // The administrator is chosen already; the password edit has the focus.
        focus(login);
        xdo({"type", "--delay", "40", "Smoke-9x"});
        xdo({"key", "Return"});
        const QString main = waitForWindow("^砚澜手机销售管理系统", 60000);
        QVERIFY2(!main.isEmpty(), "the main window did not appear after the login");
        QCOMPARE(p.state(), QProcess::Running);

        // 系统管理(&S) › 退出系统(&X), then Yes (the default button) to the question.
        QString question;
        for (int attempt = 0; attempt < 3 && question.isEmpty(); ++attempt) {
            focus(main);
            xdo({"key", "alt+s"});
            QTest::qWait(500);
            xdo({"key", "x"});
            question = waitForWindow("^提示", 10000);
        }
        QVERIFY2(!question.isEmpty(), "the exit question did not appear");
        focus(question);
        xdo({"key", "Return"});

        QVERIFY2(p.waitForFinished(60000), "the program did not end after the exit question");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(Smoke)
#include "smoke.moc"
