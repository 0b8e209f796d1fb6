// Starts the real program under a virtual display with a fresh data folder and
// checks that it comes up, creates its databases and keeps running.
#include <QtTest>
#include <QProcess>
#include <QTemporaryDir>

class Smoke : public QObject {
    Q_OBJECT
private slots:
    void startsWithFreshDataFolder()
    {
        QTemporaryDir dir;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("YLMOBILE_HOME", dir.path());
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("YLMOBILE_TEST_BIN"), {});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.path() + "/ylmobile.db"), 20000);
        QVERIFY(!p.waitForFinished(2000));
        p.terminate();
        p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(Smoke)
#include "smoke.moc"
