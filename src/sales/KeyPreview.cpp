#include "KeyPreview.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler)
    : QObject(window), window_(window), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

namespace {
// The drop-down list a control of window shows (its own window), or nullptr.
QWidget* listOf(const QWidget* window, QWidget* w)
{
    QWidget* top = w->window();
    if (top == window || top->windowType() != Qt::Popup || !top->parentWidget() ||
        top->parentWidget()->window() != window)
        return nullptr;
    return top;
}
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        seen_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || event == seen_)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !window_->isVisible())
        return false;
    if (QWidget* list = listOf(window_, w)) {
        // An open drop-down list keeps the keys it works with (arrows, Enter,
        // Esc, typed text); a function key acts as anywhere in the window,
        // once the list has closed.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key < Qt::Key_F1 || key > Qt::Key_F35)
            return false;
        QComboBox* box = nullptr;
        for (QWidget* p = list->parentWidget(); p && !box; p = p->parentWidget())
            box = qobject_cast<QComboBox*>(p);
        if (box)
            box->hidePopup();
        else
            list->close();
        seen_ = event;
        handler_(static_cast<QKeyEvent*>(event));
        seen_ = event;
        return true;
    }
    if (w->window() != window_)
        return false;
    seen_ = event;
    const bool taken = handler_(static_cast<QKeyEvent*>(event));
    // A dialog the key opened has seen keys of its own meanwhile.
    seen_ = event;
    return taken;
}
