#pragma once
// A window that sees every key pressed in it before the control that has the
// focus: the counter screen and its dialogs are worked from the keyboard, and
// their keys act wherever the cursor is. The handler returns true to keep the
// key from the control, false to let it go on as usual; a key that goes on to
// the control's parents is not offered again. While a drop-down list of the
// window is open, only its function keys are offered (the list closes first).
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool(QKeyEvent*)> handler_;
    const QEvent* seen_ = nullptr;
};
