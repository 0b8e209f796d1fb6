/*
 * Moves the focus on Enter or Return through a fixed list of fields, from the last of them to a
 * button, and clicks that button when Enter reaches it.
 */
#include "EnterKeyNavigator.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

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
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    if (watched == last_) {
        last_->click();
        // Consuming the key keeps the button and the window around it from acting on it a second
        // time.
        return true;
    }
    const int i = order_.indexOf(static_cast<QWidget*>(watched));
    if (i < 0)
        return false;
    if (i + 1 < order_.size())
        order_[i + 1]->setFocus();
    else
        last_->setFocus();
    return true;
}
