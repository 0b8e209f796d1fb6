#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include <QtTest>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Work this program does as a child process (see main()), as the program sets
// itself up at its start: a write past a file-size limit, in the folder
// YL_FOLDER, then what a program it starts makes of SIGXFSZ.
int childWork(const QString& work)
{
    if (work != "past the limit")
        return 1;
    LetWritesPastTheFileSizeLimitFail();
    QTextStream out(stdout);
    const rlimit limit{8192, 8192};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    const QByteArray name = QFile::encodeName(qEnvironmentVariable("YL_FOLDER") + "/grown");
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return 3;
    const QByteArray block(8192, 'x');
    const bool filled = ::write(fd, block.constData(), size_t(block.size())) == block.size();
    const ssize_t past = ::write(fd, block.constData(), size_t(block.size()));
    out << "write past the limit: " << (filled && past < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : "written")
        << "\n";
    ::close(fd);

    // Started as the program starts the opener of a file.
    QProcess started;
    started.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("grep '^SigIgn:' /proc/self/status")});
    if (!started.waitForFinished(60000))
        return 4;
    const QByteArray line = started.readAllStandardOutput().trimmed();
    bool ok = false;
    const qulonglong ignored = line.mid(line.indexOf(':') + 1).trimmed().toULongLong(&ok, 16);
    if (!ok)
        return 5;
    out << "a program started: SIGXFSZ " << ((ignored >> (SIGXFSZ - 1)) & 1 ? "ignored" : "as by default") << "\n";
    return 0;
}
}

class TestFileSizeLimit : public QObject {
    Q_OBJECT
private slots:
    // A write past the limit fails instead of ending the program, and a
    // program it starts is not left ignoring the signal.
    void aWritePastTheLimitFailsAndProgramsStartedKeepTheDefault()
    {
        QTemporaryDir dir;
        const ChildOutcome child = ChildProcess::runChild("past the limit", {{"YL_FOLDER", dir.path()}});
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        QCOMPARE(child.output, "write past the limit: " + QString::fromLocal8Bit(std::strerror(EFBIG)) +
                                   "\n"
                                   "a program started: SIGXFSZ as by default\n");
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("YL_CHILD"))
        return childWork(qEnvironmentVariable("YL_CHILD"));
    TestFileSizeLimit tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_filesizelimit.moc"
