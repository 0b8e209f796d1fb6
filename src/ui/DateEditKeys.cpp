#include "DateEditKeys.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

void DateEditKeys::install()
{
    static DateEditKeys* keys = nullptr;
    if (keys || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    keys = new DateEditKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
}

QWidget* DateEditKeys::NextField(QWidget* from, bool next)
{
    QWidget* window = from->window();
    // The edit's own line edit is part of it, not the next field; a widget that
    // hands its focus on is passed over, as Tab does everywhere.
    QWidget* w = from;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (from->isAncestorOf(w) || w->window() != window || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window) && w->isEnabled())
            return w;
    }
}

bool DateEditKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
        || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The key reaches the edit, or its line edit when that holds the focus.
    auto* edit = qobject_cast<QDateTimeEdit*>(watched);
    if (!edit && qobject_cast<QLineEdit*>(watched))
        edit = qobject_cast<QDateTimeEdit*>(watched->parent());
    if (!edit || edit->isWindow())
        return false;
    const bool next = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
    if (QWidget* field = NextField(edit, next))
        field->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
