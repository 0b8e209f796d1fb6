#include "KeyboardFocus.h"
#include "DialogPlacement.h"
#include <QApplication>
#include <QFocusEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {
using Owners = QList<QPointer<QWidget>>;

// A window and the windows it belongs to, the nearest first.
Owners chainFrom(QWidget* window)
{
    Owners chain;
    for (QWidget* o = window; o && !chain.contains(o); o = DialogPlacement::BelongsTo(o))
        chain << o;
    return chain;
}

Owners& lastActive()
{
    static Owners chain;
    return chain;
}

QWidget* firstShown(const Owners& owners)
{
    for (const QPointer<QWidget>& o : owners)
        if (o && o->isVisible())
            return o;
    return nullptr;
}

// Where the keyboard goes once a dialog has gone: the modal window still open
// (the dialog's own window, or a message that came up meanwhile), else the
// nearest of the dialog's owners still on the screen.
QWidget* heir(const Owners& owners)
{
    if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible())
        return m;
    return firstShown(owners);
}

void giveBack(const Owners& owners)
{
    // Only while the program is the one the clerk works in, as the desktop
    // last told it: a clerk gone to another program keeps the keyboard there.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    // An open drop-down list or menu keeps the keyboard it took.
    if (QApplication::activePopupWidget())
        return;
    QWidget* w = heir(owners);
    if (w && w != QApplication::activeWindow())
        w->activateWindow();
}
}

void KeyboardFocus::install()
{
    static KeyboardFocus* watcher = nullptr;
    if (watcher || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    watcher = new KeyboardFocus(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

QWidget* KeyboardFocus::LastActive() { return firstShown(lastActive()); }

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* e)
{
    if (!watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // The control the keyboard went to shows it, also when it went there
    // without a key (a window opening, a dialog closed, the form moving on).
    if (e->type() == QEvent::FocusIn) {
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
            w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
    if (e->type() == QEvent::WindowActivate) {
        if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            lastActive() = chainFrom(w);
        return false;
    }
    if (e->type() != QEvent::Hide || e->spontaneous() || !w->isWindow() || w->windowType() != Qt::Dialog)
        return false;
    Owners owners = chainFrom(w);
    owners.removeFirst();
    // Once, when the close has run its course and the dialog's loop has
    // returned: the dialog the message answered may close right after it.
    QMetaObject::invokeMethod(this, [owners] { giveBack(owners); }, Qt::QueuedConnection);
    return false;
}
