#pragma once
// Every dialog and message box opens centred on the window it belongs to, on
// that window's screen. Left to Qt and the desktop, a dialog without a frame
// of the desktop's (the program's fixed dialogs and messages draw their own
// title bar) lands where the window manager puts new windows, often the
// screen's top-left corner: Qt centres it on where it believes the owner is,
// and under some window managers it believes a frameless owner to stand at
// the screen's origin.
#include <QObject>
#include <QRect>

class QWidget;
class QWindow;

class DialogPlacement : public QObject {
    Q_OBJECT
public:
    // Watches every window of the program as it opens (installed once, at start).
    static void install();
    // The window a window belongs to: its parent's window, else the window it
    // is tied to; nullptr for neither.
    static QWidget* BelongsTo(const QWidget* window);
    // The program's window that a window of the desktop shows; nullptr for none.
    static QWidget* WidgetOf(const QWindow* window);
    // The window a dialog opens over: the one it belongs to, else the active
    // window; nullptr when there is none on the screen.
    static QWidget* OwnerOf(QWidget* dialog);
    // Where the dialog's contents go: its frame centred on the owner's frame
    // (on the screen when there is no owner), moved inside the screen's free area.
    static QRect PlaceOn(QWidget* dialog, QWidget* owner);
    // The property a placed dialog keeps its place in, for this showing.
    static constexpr const char* PlacedAt = "ylPlacedAt";

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using QObject::QObject;
};
