#include "FixedDialogFrame.h"
#include "DialogPlacement.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

FixedDialogFrame::FixedDialogFrame(QDialog* dialog, bool closeBox) : QWidget(dialog), dialog_(dialog)
{
    setObjectName(QStringLiteral("FixedDialogFrame"));
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setFixedHeight(fontMetrics().height() + 10);
    if (closeBox) {
        close_ = new QToolButton(this);
        close_->setObjectName(QStringLiteral("CaptionCloseButton"));
        close_->setAutoRaise(true);
        close_->setFocusPolicy(Qt::NoFocus);
        close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
        close_->setToolTip(QStringLiteral("关闭"));
        const int s = height() - 4;
        close_->setFixedSize(s, s);
        // The same as the desktop's close box: the dialog's own close handling decides.
        connect(close_, &QToolButton::clicked, dialog, &QWidget::close);
    }
    dialog->installEventFilter(this);
    place();
}

QString FixedDialogFrame::Caption() const { return dialog_->windowTitle(); }

void FixedDialogFrame::place()
{
    const int b = Border;
    setGeometry(b, b, dialog_->width() - 2 * b, height());
    if (close_)
        close_->move(width() - close_->width() - 2, 2);
    raise();
}

void FixedDialogFrame::firstShow()
{
    // The size it shows with is the size it keeps.
    if (dialog_->layout() && dialog_->layout()->sizeConstraint() == QLayout::SetFixedSize)
        dialog_->layout()->activate();
    else
        dialog_->setFixedSize(dialog_->size());
    // Once the desktop shows it, Qt is told again where it stands: a window
    // without the desktop's frame is not always reported back by the window
    // manager (Openbox), and Qt would take it for one at the screen's origin,
    // opening its drop-down lists and messages there.
    if (QWindow* w = dialog_->windowHandle()) {
        w->installEventFilter(this);
        placing_ = true;
    }
    // Tied to the window it was opened from: minimised, raised and closed together.
    if (!dialog_->parentWidget() && dialog_->windowHandle() && !dialog_->windowHandle()->transientParent()) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner || owner == dialog_)
            owner = QApplication::activeWindow();
        if (owner && owner != dialog_ && owner->window()->windowHandle())
            dialog_->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
}

bool FixedDialogFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != dialog_) {
        // The dialog's window: at each showing, once it is on the screen.
        QWindow* w = dialog_->windowHandle();
        if (watched == w && e->type() == QEvent::Show)
            placing_ = true;
        else if (watched == w && e->type() == QEvent::Expose && placing_ && w->isExposed()) {
            placing_ = false;
            // Where it was centred, when Qt has lost that meanwhile.
            const QVariant placed = dialog_->property(DialogPlacement::PlacedAt);
            const QPoint at = placed.isValid() && dialog_->geometry().topLeft() == QPoint(0, 0)
                                  ? placed.toPoint()
                                  : dialog_->geometry().topLeft();
            if (w->position() != at)
                w->setPosition(at);
        }
        return false;
    }
    if (watched == dialog_) {
        switch (e->type()) {
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                firstShow();
            }
            place();
            break;
        case QEvent::Resize:
            place();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            break;
        case QEvent::Paint: {
            QPainter p(dialog_);
            p.setPen(dialog_->palette().color(QPalette::Dark));
            p.drawRect(dialog_->rect().adjusted(0, 0, -1, -1));
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void FixedDialogFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool active = dialog_->isActiveWindow();
    const QPalette& pal = palette();
    p.fillRect(rect(), active ? pal.color(QPalette::Active, QPalette::Highlight)
                              : pal.color(QPalette::Inactive, QPalette::Mid));
    p.setPen(active ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::Inactive, QPalette::Text));
    const int right = close_ ? close_->x() - 4 : width() - 8;
    const QRect text(8, 0, right - 8, height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(Caption(), Qt::ElideRight, text.width()));
}

void FixedDialogFrame::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The desktop moves the window where it can (X11, Wayland); elsewhere by hand.
    if (QWindow* w = dialog_->windowHandle(); w && w->startSystemMove())
        return;
    dragging_ = true;
    grab_ = e->globalPosition().toPoint() - dialog_->frameGeometry().topLeft();
}

void FixedDialogFrame::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_)
        dialog_->move(e->globalPosition().toPoint() - grab_);
}

void FixedDialogFrame::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }
