#include "DesktopOpener.h"
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

bool DesktopOpener::Open(const QUrl& target)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || target.isEmpty())
        return false;
    // Not owned: an opener that runs the program in its own place is not ended
    // with the wait nor with this program; it goes once it has ended.
    auto* p = new QProcess;
    p->setProgram(opener);
    p->setArguments({target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded)});
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted()) {
        delete p;
        return false;
    }
    if (p->state() != QProcess::NotRunning) {
        QEventLoop wait;
        QObject::connect(p, &QProcess::finished, &wait, &QEventLoop::quit);
        // Another program took the keyboard from ours: the one the opener started.
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &wait, [&wait](Qt::ApplicationState s) {
                if (s != Qt::ApplicationActive)
                    wait.quit();
            });
        QTimer::singleShot(kWaitMs, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (p->state() != QProcess::NotRunning) {
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return true;
    }
    const bool taken = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    delete p;
    return taken;
}
