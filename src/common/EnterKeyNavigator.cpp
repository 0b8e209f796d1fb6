// TEMPORARY stand-in until the list windows are merged.
#include "EnterKeyNavigator.h"
#include <QKeyEvent>
#include <QPushButton>

// The filter is installed on every listed field and on the button; this object's parent owns it.
EnterKeyNavigator::EnterKeyNavigator(const QList<QWidget*>& order, QPushButton* last, QObject* parent)
    : QObject(parent), order_(order), last_(last)
{
    for (QWidget* w : order_)
        w->installEventFilter(this);
    last_->installEventFilter(this);
}

bool EnterKeyNavigator::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter on the button clicks it and consumes the key.
    if (watched == last_) {
        last_->click();
        return true;
    }
    // Widgets that are not in the list let the key pass on unchanged.
    const int i = order_.indexOf(qobject_cast<QWidget*>(watched));
    if (i < 0)
        return false;
    (i + 1 < order_.size() ? order_[i + 1] : static_cast<QWidget*>(last_))->setFocus();
    // Returning true consumes the Enter, so the field does not act on it as well.
    return true;
}
