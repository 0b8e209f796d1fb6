#pragma once
// Runs this test program again as a child process that does one piece of work,
// named in YL_CHILD (the test program's main() hands it to its own code). Tests
// use it to stop a process at a chosen moment, as a kill or a power cut would,
// and to give a process a folder of its own on a small disk (full, or mounted
// read-only) without needing root: the child then runs in its own user and
// mount namespaces (unshare -rm) with a tmpfs on that folder.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <memory>

struct ChildOutcome {
    bool started = false;
    bool killed = false;   // ended by a signal (its own stop point, a kill the test set), not by its cap
    bool overCap = false;  // still running at its cap: the test ended it (see ChildProcess::cap)
    int exitCode = -1;     // -1 where it ran over its cap
    QString output;        // what it printed on stdout
    QString errors;        // and on stderr; first, where it ran over its cap, a line that says so
};

namespace ChildProcess {
inline void prepare(QProcess& p, const QString& work, const QMap<QString, QString>& env)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("YL_CHILD"), work);
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
}

// How long a child may run, in milliseconds: what is left of the function
// watchdog the test runs under (QTEST_FUNCTION_TIMEOUT, five minutes unless
// told) less a tenth of it, in which the test ends the child, tells why and
// cleans up before the watchdog ends the whole function. What is left counts
// from the first child of the test function's row; what the row did before it
// falls within that tenth.
inline qint64 cap()
{
    static QByteArray row;
    static QElapsedTimer since;
    const QByteArray now = QByteArray(QTest::currentTestFunction()) + '(' + QTest::currentDataTag() + ')';
    if (now != row || !since.isValid()) {
        row = now;
        since.start();
    }
    bool set = false;
    qint64 watchdog = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &set);
    if (!set || watchdog <= 0)
        watchdog = 300000;
    return qMax<qint64>(watchdog - watchdog / 10 - since.elapsed(), 1000);
}

// Runs program with args as the child doing `work` and waits for it to end; a
// child still running at its cap is ended there and told as over its cap.
inline ChildOutcome run(const QString& program, const QStringList& args, const QString& work,
                        const QMap<QString, QString>& env)
{
    const qint64 limit = cap();
    QProcess p;
    prepare(p, work, env);
    p.start(program, args);
    ChildOutcome out;
    out.started = p.waitForStarted(10000);
    if (!out.started)
        return out;
    QDeadlineTimer deadline(limit);
    // waitForFinished() takes an int of milliseconds: waited in steps.
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired())
        p.waitForFinished(int(qMin<qint64>(deadline.remainingTime(), 60000)));
    out.overCap = p.state() != QProcess::NotRunning;
    if (out.overCap) {
        p.kill();
        p.waitForFinished();
    }
    out.killed = !out.overCap && p.exitStatus() == QProcess::CrashExit;
    out.exitCode = out.overCap ? -1 : p.exitCode();
    out.output = QString::fromUtf8(p.readAllStandardOutput());
    out.errors = QString::fromUtf8(p.readAllStandardError());
    if (out.overCap) {
        const QString said = QStringLiteral("the test ended the child \"%1\" at its cap of %2 s: it was still running")
                                 .arg(work)
                                 .arg(limit / 1000.0, 0, 'f', 1);
        qWarning("%s", qPrintable(said));
        out.errors.prepend(said + u'\n');
    }
    return out;
}

// This program as a child doing `work`, with env added to the environment.
inline ChildOutcome runChild(const QString& work, const QMap<QString, QString>& env = {})
{
    return run(QCoreApplication::applicationFilePath(), {}, work, env);
}

// This program as a child doing `work` beside the test, which goes on at once
// and ends the child itself (the child goes with the returned process at the
// latest).
inline std::unique_ptr<QProcess> startChild(const QString& work, const QMap<QString, QString>& env = {})
{
    auto p = std::make_unique<QProcess>();
    prepare(*p, work, env);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

// True when a child can have mounts of its own here.
inline bool ownMountsAvailable()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return false;
    return QProcess::execute(QStringLiteral("unshare"),
                             {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("mount -t tmpfs -o size=64k tmpfs /tmp")}) == 0;
}

// The child runs with a tmpfs of sizeKb kilobytes mounted on folder (an empty
// folder that exists), seen only by the child and what it starts.
inline ChildOutcome runChildOnSmallDisk(const QString& work, const QString& folder, int sizeKb,
                                        const QMap<QString, QString>& env = {})
{
    return run(QStringLiteral("unshare"),
               {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$1\" && exec \"$0\"").arg(sizeKb),
                QCoreApplication::applicationFilePath(), folder},
               work, env);
}

// The child runs where /proc is not mounted, as in some containers: an empty
// tmpfs hides it from the child and what it starts (needs ownMountsAvailable).
inline ChildOutcome runChildWithoutProc(const QString& work, const QMap<QString, QString>& env = {})
{
    return run(QStringLiteral("unshare"),
               {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("mount -t tmpfs -o size=64k tmpfs /proc && exec \"$0\""),
                QCoreApplication::applicationFilePath()},
               work, env);
}

// From inside such a child: fills the small disk to the last byte, or up to
// `room` bytes, with the file "filler" in folder.
inline void fillSmallDisk(const QString& folder, qint64 room = 0)
{
    QFile filler(folder + QStringLiteral("/filler"));
    filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
    if (room > 0)
        filler.resize(filler.size() - room);
}

// From inside such a child: makes the small disk read-only.
inline bool makeSmallDiskReadOnly(const QString& folder)
{
    return QProcess::execute(QStringLiteral("mount"),
                             {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}) == 0;
}
}
