#pragma once
// The frame FixedDialog gives a dialog: a title bar across its top with the
// window title and, where wanted, a close box; a thin border; dragging the
// title bar moves the window. It also fixes the dialog's size when it first
// shows and ties the dialog to the window that was active then, so that the
// desktop minimises and raises them together.
#include <QWidget>

class QDialog;
class QToolButton;

class FixedDialogFrame : public QWidget {
    Q_OBJECT
public:
    FixedDialogFrame(QDialog* dialog, bool closeBox);

    static constexpr int Border = 1;
    QToolButton* CloseButton() const { return close_; }   // nullptr without a close box
    QString Caption() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void place();
    void firstShow();
    QDialog* dialog_;
    QToolButton* close_ = nullptr;
    bool shown_ = false;
    bool placing_ = false;   // shown, not yet on the screen
    bool dragging_ = false;
    QPoint grab_;
};
