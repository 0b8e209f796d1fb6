#include "KeyPreview.h"
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, std::function<bool(QKeyEvent*)> handler)
    : QObject(window), window_(window), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        seen_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || event == seen_)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window_ || !window_->isVisible())
        return false;
    seen_ = event;
    const bool taken = handler_(static_cast<QKeyEvent*>(event));
    // A dialog the key opened has seen keys of its own meanwhile.
    seen_ = event;
    return taken;
}
