#include "DialogPlacement.h"
#include <QApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {
bool framed(const QWidget* w) { return !w->windowFlags().testFlag(Qt::FramelessWindowHint); }

// A window's place with the desktop's frame. Qt learns a frame's size from the
// window manager, and for a window without one (which Openbox still wraps) it
// can keep a size read before the window was mapped, far from the truth: such
// a window is taken as it is, and a frame that does not hold its window is
// not believed either.
QRect outline(const QWidget* w)
{
    const QRect g = w->geometry();
    if (!framed(w))
        return g;
    const QRect f = w->frameGeometry();
    return f.contains(g) ? f : g;
}

// What the desktop adds around a window's contents: its frame as the owner
// shows it, or, before the owner has one, as another open window shows it.
QMargins desktopFrame(const QWidget* owner)
{
    auto frameOf = [](const QWidget* w) {
        const QRect f = outline(w), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    if (owner && framed(owner) && !frameOf(owner).isNull())
        return frameOf(owner);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && framed(w) && !frameOf(w).isNull())
            return frameOf(w);
    return {};
}
}

void DialogPlacement::install()
{
    static DialogPlacement* placement = nullptr;
    if (placement || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    placement = new DialogPlacement(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(placement);
}

QWidget* DialogPlacement::WidgetOf(const QWindow* window)
{
    if (!window)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

QWidget* DialogPlacement::BelongsTo(const QWidget* window)
{
    if (window->parentWidget())
        return window->parentWidget()->window();
    return window->windowHandle() ? WidgetOf(window->windowHandle()->transientParent()) : nullptr;
}

QWidget* DialogPlacement::OwnerOf(QWidget* dialog)
{
    QWidget* owner = BelongsTo(dialog);
    if (!owner) {
        owner = QApplication::activeModalWidget();
        if (!owner || owner == dialog)
            owner = QApplication::activeWindow();
    }
    if (owner == dialog || (owner && !owner->isVisible()))
        return nullptr;
    return owner;
}

QRect DialogPlacement::PlaceOn(QWidget* dialog, QWidget* owner)
{
    // The dialog with the desktop's frame, unless it draws its own.
    const QMargins m = framed(dialog) ? desktopFrame(owner) : QMargins();
    QRect place(QPoint(0, 0), dialog->size().grownBy(m));
    QRect on = owner ? outline(owner) : QRect();
    // A frameless owner that Qt has taken back to the screen's origin, though
    // the desktop left it where it was placed (see the header): it stands
    // where it was placed.
    if (owner && !framed(owner) && on.topLeft() == QPoint(0, 0)) {
        const QVariant placed = owner->property(PlacedAt);
        if (placed.isValid())
            on.moveTopLeft(placed.toPoint());
    }
    QScreen* screen = owner ? owner->screen() : dialog->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    place.moveCenter(on.isValid() ? on.center() : free.center());
    if (free.isValid()) {
        place.moveRight(std::min(place.right(), free.right()));
        place.moveBottom(std::min(place.bottom(), free.bottom()));
        place.moveLeft(std::max(place.left(), free.left()));
        place.moveTop(std::max(place.top(), free.top()));
    }
    return place.marginsRemoved(m);
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* e)
{
    // A window's own show comes after its widget has taken its size (a message
    // box works its size out as it shows) and before the desktop maps it.
    if (e->type() != QEvent::Show || e->spontaneous() || !watched->isWindowType())
        return false;
    QWidget* dialog = WidgetOf(static_cast<QWindow*>(watched));
    if (!dialog || dialog->windowType() != Qt::Dialog
        || (dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        // A window that chose its own place keeps it.
        || dialog->testAttribute(Qt::WA_Moved))
        return false;
    // Placed by its contents' rectangle: the desktop's frame around a window
    // that has none is not always known to Qt in time (see outline).
    const bool sized = dialog->testAttribute(Qt::WA_Resized);
    dialog->setGeometry(PlaceOn(dialog, OwnerOf(dialog)));
    dialog->setProperty(PlacedAt, dialog->pos());
    // Placed for this showing only: shown again, it is centred again (and a
    // window that takes the size of its contents takes it again).
    dialog->setAttribute(Qt::WA_Moved, false);
    dialog->setAttribute(Qt::WA_Resized, sized);
    return false;
}
