#pragma once
// Runs this test program again as a child process that does one piece of work,
// named in YL_CHILD (the test program's main() hands it to its own code). Tests
// use it to stop a process at a chosen moment, as a kill or a power cut would,
// and to give a process a folder of its own on a small disk (full, or mounted
// read-only) without needing root: the child then runs in its own user and
// mount namespaces (unshare -rm) with a tmpfs on that folder.
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <memory>

struct ChildOutcome {
    bool started = false;
    bool killed = false;   // ended by a signal
    int exitCode = -1;
    QString output;        // what it printed on stdout
    QString errors;        // and on stderr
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

inline ChildOutcome run(const QString& program, const QStringList& args, const QString& work,
                        const QMap<QString, QString>& env)
{
    QProcess p;
    prepare(p, work, env);
    p.start(program, args);
    ChildOutcome out;
    out.started = p.waitForStarted(10000);
    if (!out.started)
        return out;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
    }
    out.killed = p.exitStatus() == QProcess::CrashExit;
    out.exitCode = p.exitCode();
    out.output = QString::fromUtf8(p.readAllStandardOutput());
    out.errors = QString::fromUtf8(p.readAllStandardError());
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
