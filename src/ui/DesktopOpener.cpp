#include "DesktopOpener.h"
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {
// ---- the window in front, as the desktop tells it (X11, EWMH) ----------------

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// A property of one 32-bit value of window; 0 where it has none.
quint32 property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE || window == XCB_WINDOW_NONE)
        return 0;
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1), nullptr);
    quint32 value = 0;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        value = *static_cast<const quint32*>(xcb_get_property_value(r));
    free(r);
    return value;
}

// The process whose window the desktop has in front; 0 where it does not say
// (not on X11, no window manager that tells, a window that names no process).
qint64 processInFront()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return 0;
    static const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    static const xcb_atom_t pid = atom(c, "_NET_WM_PID");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return 0;
    return property(c, property(c, screen->root, active, XCB_ATOM_WINDOW), pid, XCB_ATOM_CARDINAL);
}

// Whether process is ancestor or was started by it, or by one it started.
bool startedBy(qint64 process, qint64 ancestor)
{
    for (int depth = 0; process > 1 && depth < 64; ++depth) {
        if (process == ancestor)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state ppid …": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
        process = fields.value(1).toLongLong();
    }
    return false;
}

// ---- one opener at work --------------------------------------------------------

class Opening : public QObject {
public:
    explicit Opening(std::function<void()> notTaken) : notTaken_(std::move(notTaken))
    {
        running().append(this);
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        connect(&process_, &QProcess::finished, this, &Opening::ended);
        look_.setInterval(250);
        connect(&look_, &QTimer::timeout, this, &Opening::lookWhoCameForward);
        if (qGuiApp)
            connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
                if (s != Qt::ApplicationActive)
                    lookWhoCameForward();
            });
    }
    ~Opening() override
    {
        running().removeOne(this);
        disconnect(&process_, nullptr, this, nullptr);
        // The program ends: the shell between it and the opener goes once it
        // has started the opener, which goes on.
        if (process_.state() != QProcess::NotRunning) {
            if (process_.bytesAvailable() == 0)
                process_.waitForReadyRead(5000);
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool start(const QString& opener, const QString& argument)
    {
        // The opener runs one process further down: a shell starts it, says
        // so, waits for it and ends as it ends, with its code. Ending the
        // shell as the program ends leaves the opener to go on in its own.
        process_.start(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral(R"("$0" "$@" </dev/null >/dev/null 2>&1 & echo started; wait $!)"), opener,
                        argument});
        if (!process_.waitForStarted())
            return false;
        look_.start();
        return true;
    }

    bool isRunning() const { return !ended_; }
    bool cameForward() const { return cameForward_; }

    // Every opening not yet deleted, ended as the program ends.
    static QList<Opening*>& running()
    {
        static QList<Opening*> all;
        return all;
    }
    static void endAll()
    {
        while (!running().isEmpty())
            delete running().first();
    }

private:
    void lookWhoCameForward()
    {
        if (cameForward_ || process_.state() != QProcess::Running ||
            QGuiApplication::applicationState() == Qt::ApplicationActive)
            return;
        const qint64 front = processInFront();
        if (front > 0 && startedBy(front, process_.processId())) {
            cameForward_ = true;
            look_.stop();
        }
    }

    void ended(int code, QProcess::ExitStatus status)
    {
        ended_ = true;
        look_.stop();
        deleteLater();
        if (cameForward_ || (status == QProcess::NormalExit && code == 0) || !notTaken_)
            return;
        // Told from the event loop, not from within the process's own signal.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(notTaken_), Qt::QueuedConnection);
    }

    QProcess process_;
    QTimer look_;
    std::function<void()> notTaken_;
    bool cameForward_ = false;
    bool ended_ = false;
};
}

void DesktopOpener::Open(const QUrl& target, std::function<void()> notTaken)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || target.isEmpty() || !QCoreApplication::instance()) {
        if (notTaken)
            notTaken();
        return;
    }
    static const bool endsWithTheProgram = [] {
        qAddPostRoutine(&Opening::endAll);
        return true;
    }();
    Q_UNUSED(endsWithTheProgram);
    auto* opening = new Opening(notTaken);
    if (!opening->start(opener, target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded))) {
        delete opening;
        if (notTaken)
            notTaken();
    }
}

DesktopOpener::Watched DesktopOpener::Watching()
{
    Watched w;
    for (const Opening* o : Opening::running()) {
        w.running += o->isRunning();
        w.cameForward += o->isRunning() && o->cameForward();
    }
    return w;
}
