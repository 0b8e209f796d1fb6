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
#include <csignal>
#include <functional>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

struct ChildOutcome {
    bool started = false;
    bool killed = false;   // ended by a signal (its own stop point, a kill the test set), not by its cap
    bool overCap = false;  // still running at its cap: the test ended it (see ChildProcess::cap)
    int exitCode = -1;     // -1 where it ran over its cap
    QString output;        // what it printed on stdout
    QString errors;        // and on stderr; first, where it ran over its cap, a line that says so
};

namespace ChildProcess {
// The child is killed when the thread that started it ends, whatever ends it:
// the test's own end, QtTest's watchdog, ctest's limit or a crash. Without
// this a child the test had stopped, or one waiting on something, outlives
// the test. It is the kernel's parent-death signal, set in the child between
// fork and exec; it goes with the child through exec, also through `unshare`
// and `sh -c 'exec …'`, which stay one process. The signal follows the
// starting thread, not the process: start children from the test's main
// thread, which lives as long as the test. A child whose test ended before
// the signal was set ends at once. alsoInTheChild, where given, runs in the
// child after it (only what may run between fork and exec).
inline void endsWithTheTest(QProcess& p, const std::function<void()>& alsoInTheChild = {})
{
    const pid_t test = ::getpid();
    p.setChildProcessModifier([test, alsoInTheChild] {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test)
            ::_exit(127);
        if (alsoInTheChild)
            alsoInTheChild();
    });
}

inline void prepare(QProcess& p, const QString& work, const QMap<QString, QString>& env)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("YL_CHILD"), work);
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    endsWithTheTest(p);
}

// When this program started, as near as its own code can tell.
inline const QElapsedTimer programStart = [] {
    QElapsedTimer t;
    t.start();
    return t;
}();

// How long a child may run, in milliseconds, under a function watchdog of
// `watchdog` ms in a program that has run `ran` ms: what is left of the
// watchdog less a tenth of it, in which the test ends the child, tells why and
// cleans up before the watchdog ends the whole function; at least a second.
// What is left counts from the program's start, not from the test function's:
// QtTest 6.4 starts the watchdog's time afresh at a function (and at each of
// its rows) only when its thread wakes between the two, which on a busy
// machine it often does not, so the watchdog may count from any earlier
// function; and ctest's limit, a little above the watchdog, counts from the
// start anyway.
inline qint64 capUnder(qint64 watchdog, qint64 ran)
{
    return qMax<qint64>(watchdog - watchdog / 10 - ran, 1000);
}

// The cap under the watchdog this program runs under (QTEST_FUNCTION_TIMEOUT,
// five minutes unless told), now.
inline qint64 cap()
{
    bool set = false;
    qint64 watchdog = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &set);
    if (!set || watchdog <= 0)
        watchdog = 300000;
    return capUnder(watchdog, programStart.elapsed());
}

// Runs program with args as the child doing `work` and waits for it to end; a
// child still running at its cap (`limit` ms) is ended there and told as over
// its cap.
inline ChildOutcome run(const QString& program, const QStringList& args, const QString& work,
                        const QMap<QString, QString>& env, qint64 limit = cap())
{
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

// This program as a child doing `work`, with env added to the environment,
// ended at `limit` ms where it still runs.
inline ChildOutcome runChild(const QString& work, const QMap<QString, QString>& env = {}, qint64 limit = cap())
{
    return run(QCoreApplication::applicationFilePath(), {}, work, env, limit);
}

// This program as a child doing `work` beside the test, which goes on at once
// and ends the child itself (the child goes with the returned process at the
// latest, and with the test whatever ends it).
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
