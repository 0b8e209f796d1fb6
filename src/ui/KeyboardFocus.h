#pragma once
// Where the keyboard is, program-wide, so that a clerk who works by the keys
// never types into nothing (a toolbar's buttons never take it: ToolBarButton.h):
//
// - The control with the keyboard is marked as such, however the keyboard got
//   there: a drop-down list or a button that took it when a window opened, a
//   dialog closed or the form moved on shows its focus frame as after a Tab
//   (the desktop's style draws it only once a key has moved the focus), so
//   the clerk sees where typing goes.
//
// - When a dialog or message closes, the window it came from is active again
//   with its keyboard where it was: a clerk who answers 保存成功 with Enter
//   scans the next phone at once. Left to the desktop that is not sure: a
//   message and the dialog it answered close one right after the other (the
//   checkout's 保存成功, a quick-add's 录入成功), and the window manager, still
//   handing the focus back to the first, can end with no window of the program
//   active at all (Openbox then keeps the focus itself, and every key is lost
//   until the clerk clicks into the window). So the program asks for it
//   itself, once, when the close has run its course: the window that now
//   holds the keyboard (the modal window still open, else the window the
//   dialog belonged to) is made active.
//
// - Only while the program is the active one. The keyboard is never taken
//   from another program: a clerk who has clicked into another program right
//   after a dialog closed, or while a window of long work was up that then
//   closed on its own, types on there.
#include <QObject>

class QWidget;

class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    // Watches every window of the program (installed once, at start).
    static void install();
    // The window the clerk last worked in, also once the clerk has gone to
    // another program (when the program has no active window): that window,
    // else the nearest of its owners still on the screen; nullptr for none.
    static QWidget* LastActive();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using QObject::QObject;
};
