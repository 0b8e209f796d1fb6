/*
 * Implements the scene's input, checks and cleanup, the other program's child, and the window
 * manager's start and stop. A scene runs on its own thread: it reads widgets only through onGui,
 * which hands the work to the windows' thread, and it drives real keys and clicks by running
 * xdotool. Faults pile up in the scene's list and never stop the scene. Play is called on the
 * windows' thread and runs that thread's event loop while the scene plays, so posted work and
 * modal windows keep running. OtherProgram reads the child's stdout lines ("at x y", "text …",
 * "active" or "inactive") into its fields, and only when asked.
 */
#include "Desktop.h"
#include "ChildProcess.h"
#include "MessageService.h"
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPoint>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {
// Waits at most 15 s; a program still running then is killed and counts as failed. Stdout is read
// only when out is given, and success means a normal exit with code 0.
bool run(const QString& program, const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The name a control goes by: its own, else that of the named control it is part
// of (the edit inside an editable combo box), else its class.
QString controlName(const QWidget* w)
{
    // Climbs from the control through its parents but stops before the window, so a window's own
    // name never stands for a control. Names starting with qt_ are passed over, and the search
    // goes on to the parent.
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nothing");
}

QString windowName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("no window");
    // A message box is told by its text in corner brackets, so a fault shows which message was up.
    if (auto* box = qobject_cast<const QMessageBox*>(w))
        return QStringLiteral("message「") + box->text() + QStringLiteral("」");
    return w->objectName().isEmpty() ? w->windowTitle() : w->objectName();
}

bool named(const QWidget* w, const QString& name)
{
    // The title counts only when the window has no object name, so a window that has a name never
    // matches by its title.
    return w && (w->objectName() == name || (w->objectName().isEmpty() && w->windowTitle() == name));
}
}

// A blocking queued call made from the windows' thread to itself would deadlock, so there f runs
// directly.
void Scene::onGui(const std::function<void()>& f)
{
    // Also from a condition that waitUntil already runs there.
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

// Queued without waiting, so the scene goes on while f runs, even when f runs a modal loop.
void Scene::post(std::function<void()> f) { QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection); }

void Scene::key(const QString& keys)
{
    // Each key name becomes its own argument, with 60 ms between keys: "alt+n Return" runs xdotool
    // key --delay 60 alt+n Return.
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    args << keys.split(u' ', Qt::SkipEmptyParts);
    if (!run(QStringLiteral("xdotool"), args))
        fault(QStringLiteral("xdotool could not press ") + keys);
}

void Scene::type(const QString& text)
{
    // The text goes as one argument, so its spaces are typed too.
    if (!run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}))
        fault(QStringLiteral("xdotool could not type ") + text);
}

void Scene::click(const std::function<QWidget*()>& control, int holdMs)
{
    // The point is found on the windows' thread. A missing or hidden control gives (-1, -1), which
    // the next line takes as nothing to click.
    const QPoint at = gui([&] {
        QWidget* w = control();
        return w && w->isVisible() ? w->mapToGlobal(w->rect().center()) : QPoint(-1, -1);
    });
    if (at.x() < 0) {
        fault(QStringLiteral("nothing to click at ") + where());
        return;
    }
    clickAt(at, holdMs);
}

void Scene::clickAt(QPoint at, int holdMs)
{
    // xdotool waits for a move to where the pointer already is for ever.
    QStringList args;
    if (gui([] { return QCursor::pos(); }) != at)
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(at.x()) << QString::number(at.y());
    // The hold is given to xdotool in seconds: holdMs 250 becomes "sleep 0.25" between mousedown
    // and mouseup.
    if (holdMs > 0)
        args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
             << QString::number(holdMs / 1000.0) << QStringLiteral("mouseup") << QStringLiteral("1");
    else
        args << QStringLiteral("click") << QStringLiteral("1");
    if (!run(QStringLiteral("xdotool"), args))
        fault(QStringLiteral("xdotool could not click"));
}

void Scene::keyThenClick(const QString& keys, int ms, QPoint at)
{
    QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
    args << keys.split(u' ', Qt::SkipEmptyParts);
    // ms 120 becomes "sleep 0.12" between the last key and the move, all inside one xdotool run.
    args << QStringLiteral("sleep") << QString::number(ms / 1000.0) << QStringLiteral("mousemove") << QString::number(at.x())
         << QString::number(at.y()) << QStringLiteral("click") << QStringLiteral("1");
    if (!run(QStringLiteral("xdotool"), args))
        fault(QStringLiteral("xdotool could not press ") + keys + QStringLiteral(" and click"));
}

bool Scene::waitUntil(const std::function<bool()>& cond, int ms)
{
    QDeadlineTimer deadline(ms);
    // cond is checked before the deadline is, so a condition that already holds wins even with ms
    // 0, and one more check happens after the deadline has passed. The sleep is on the scene's
    // thread, so the windows' thread runs meanwhile.
    for (;;) {
        if (gui(cond))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

// Only the scene's thread sleeps; the windows keep handling events.
void Scene::pause(int ms) { QThread::msleep(ms); }

QString Scene::where()
{
    // The active window and the focus are read on the windows' thread, where QApplication keeps
    // them.
    return gui([] { return Desktop::Describe(QApplication::activeWindow(), QApplication::focusWidget()); });
}

bool Scene::expectActive(const QString& window, const QString& focus, const QString& after)
{
    const bool ok = waitUntil([&] {
        QWidget* w = QApplication::activeWindow();
        // named() is false for no window, so w is never null here. A focus check also needs the
        // window marked WA_KeyboardFocusChange, because without it the focus frame is not drawn.
        return named(w, window) && (focus.isEmpty() || (controlName(QApplication::focusWidget()) == focus &&
                                                        w->testAttribute(Qt::WA_KeyboardFocusChange)));
    });
    if (!ok)
        fault((after.isEmpty() ? QString() : after + QStringLiteral(": ")) + QStringLiteral("expected ") + window +
              (focus.isEmpty() ? QString() : u'/' + focus) + QStringLiteral(", saw ") + where());
    return ok;
}

bool Scene::expectMessage(const QString& text, const QString& after)
{
    const bool ok = waitUntil([&] {
        // A box counts only when it is the active window, and its text only has to start with
        // text.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        return box && box->text().startsWith(text);
    });
    if (!ok)
        fault((after.isEmpty() ? QString() : after + QStringLiteral(": ")) + QStringLiteral("expected message 「") +
              text + QStringLiteral("」, saw ") + where());
    return ok;
}

int OtherProgram::Run()
{
    // The child's side. It stays above the shop's windows, and each report is one line flushed at
    // once, so the parent reads it without waiting for a buffer to fill.
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("另一个程序"));
    auto* edit = new QLineEdit(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(edit);
    window.resize(300, 60);
    // In the corner, clear of the dialogs centred on the shop's windows.
    const QRect free = window.screen()->availableGeometry();
    // The 300×60 window lands about 40 pixels from the free area's right edge and 60 from its
    // bottom.
    window.move(free.right() - 340, free.bottom() - 120);
    QTextStream out(stdout);
    auto tell = [&](const QString& line) {
        out << line << '\n';
        out.flush();
    };
    QObject::connect(edit, &QLineEdit::textChanged, [&](const QString& text) { tell(QStringLiteral("text ") + text); });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [&](Qt::ApplicationState state) {
        // On activation the edit's position is told before "active", so by the time the parent
        // sees the program active it has already had the point.
        if (state == Qt::ApplicationActive) {
            const QPoint at = edit->mapToGlobal(edit->rect().center());
            tell(QStringLiteral("at %1 %2").arg(at.x()).arg(at.y()));
        }
        tell(state == Qt::ApplicationActive ? QStringLiteral("active") : QStringLiteral("inactive"));
    });
    window.show();
    return qApp->exec();
}

OtherProgram::OtherProgram(Scene& s) : s_(s)
{
    // The QProcess is made, used and deleted on the windows' thread. The xcb given here is
    // inserted after prepare's offscreen and so wins, which puts the child on the real display.
    // Its stderr goes to the test's own.
    s_.gui([this] {
        process_ = new QProcess;
        ChildProcess::prepare(*process_, QString::fromLatin1(Work), {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}});
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_->start(QCoreApplication::applicationFilePath(), {});
    });
}

OtherProgram::~OtherProgram()
{
    s_.gui([this] {
        process_->kill();
        process_->waitForFinished();
        delete process_;
    });
}

void OtherProgram::read()
{
    // Takes what the child wrote since the last read.
    output_ += s_.gui([this] { return QString::fromUtf8(process_->readAllStandardOutput()); });
    // Whole lines only; the rest waits for its end.
    const qsizetype end = output_.lastIndexOf(u'\n') + 1;
    for (const QString& line : output_.left(end).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("at "))) {
            const QStringList xy = line.mid(3).split(u' ');
            // A part that is missing reads as 0.
            at_ = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        } else if (line.startsWith(QLatin1String("text "))) {
            typed_ = line.mid(5);
        } else {
            // Any other line is the activity report, and anything but "active" counts as inactive.
            active_ = line == QLatin1String("active");
        }
    }
    // Every whole line is kept so a fault can show what the child told.
    told_ += output_.left(end);
    output_.remove(0, end);
}

bool OtherProgram::active()
{
    read();
    return active_;
}

QString OtherProgram::typed()
{
    read();
    return typed_;
}

bool OtherProgram::waitUp()
{
    QDeadlineTimer deadline(10000);
    // Up for 10 s at most; it needs both the active report and a position, since at_ starts at -1.
    while (!active() || at_.x() < 0) {
        if (deadline.hasExpired()) {
            s_.fault(QStringLiteral("the other program did not come up; it told: ") + told_);
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QString Desktop::Describe(const QWidget* window, const QWidget* focus)
{
    QString control = QStringLiteral("nothing");
    // A focus in the given window gives just its control, a focus elsewhere gives "control of
    // window", and no focus gives "nothing", as in "frmxsck_pos/Edtch (its focus not shown)".
    if (focus && window && focus->window() == window)
        control = controlName(focus);
    else if (focus)
        control = controlName(focus) + QStringLiteral(" of ") + windowName(focus->window());
    // The desktop's style draws a control's focus frame only in a window
    // marked as having its keyboard moved.
    if (focus && !focus->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        control += QStringLiteral(" (its focus not shown)");
    return windowName(window) + u'/' + control;
}

QString Desktop::StartWindowManager(QProcess& wm)
{
    // An empty result means Openbox manages the display; any other text is why it does not.
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return QStringLiteral("openbox is missing (scripts/setup.sh installs it)");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("no X display (the test runs under xvfb-run)");
    wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wm.setStandardOutputFile(QProcess::nullDevice());
    // Openbox ends with the thread that starts it; its stdout is dropped and its stderr joins the
    // test's.
    ChildProcess::endsWithTheTest(wm);
    wm.start(openbox, {QStringLiteral("--sm-disable")});
    if (!wm.waitForStarted())
        return QStringLiteral("openbox did not start");
    // Managing once it has put up its mark on the root window.
    QDeadlineTimer deadline(15000);
    QString out;
    while (!deadline.hasExpired()) {
        // The root window's _NET_SUPPORTING_WM_CHECK is polled every 100 ms for up to 15 s; xprop
        // shows "window id" once it is set.
        if (run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &out) &&
            out.contains(QLatin1String("window id")))
            return {};
        QThread::msleep(100);
    }
    return QStringLiteral("openbox did not take the display");
}

void Desktop::StopWindowManager(QProcess& wm)
{
    // Openbox gets 5 s to end on its own before it is killed, and the last wait reaps it either
    // way.
    wm.terminate();
    if (!wm.waitForFinished(5000))
        wm.kill();
    wm.waitForFinished();
}

QStringList Desktop::Play(const std::function<void(Scene&)>& scene)
{
    Scene s;
    // The scene runs on a new thread while this one runs an event loop, which ends when that
    // thread finishes.
    QThread* thread = QThread::create([&] {
        scene(s);
        // What the scene left open closes without a question; a window's own
        // closing question is answered Yes.
        s.gui([] {
            // Static, so the service's pointer stays good until it is taken back below.
            static ScriptedMessages quiet;
            MessageService::install(&quiet);
        });
        // Each round closes the top modal window or a visible message box and waits 50 ms; at most
        // 50 rounds, about 2.5 s of waiting, then the loop stops.
        for (int round = 0; round < 50; ++round) {
            const bool open = s.gui([] {
                QWidget* top = QApplication::activeModalWidget();
                // A message that came up while the clerk was in another
                // program waits without being modal.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (!top && w->isVisible() && qobject_cast<QMessageBox*>(w))
                        top = w;
                if (auto* d = qobject_cast<QDialog*>(top))
                    d->QDialog::done(QDialog::Rejected);
                else if (top)
                    top->close();
                return top != nullptr;
            });
            if (!open)
                break;
            s.pause(50);
        }
        s.gui([] { MessageService::install(nullptr); });
    });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // finished has been sent, but the thread is waited for before it is deleted.
    thread->wait();
    delete thread;
    return s.faults;
}
