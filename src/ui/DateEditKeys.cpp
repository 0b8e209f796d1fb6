#include "DateEditKeys.h"
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The date edit an event is for: the edit, or its line edit.
QDateTimeEdit* dateEditOf(QObject* watched)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(watched);
    if (!edit && qobject_cast<QLineEdit*>(watched))
        edit = qobject_cast<QDateTimeEdit*>(watched->parent());
    return edit && !edit->isWindow() ? edit : nullptr;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}
}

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
    switch (e->type()) {
    case QEvent::KeyPress: break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (edit_ && dateEditOf(watched) == edit_)
            edit_ = nullptr;
        return false;
    default: return false;
    }
    // The key reaches the edit, or its line edit when that holds the focus.
    QDateTimeEdit* edit = dateEditOf(watched);
    if (!edit)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
        || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return typed(edit, k);
    edit_ = nullptr;
    const bool next = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
    if (QWidget* field = NextField(edit, next))
        field->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool DateEditKeys::typed(QDateTimeEdit* edit, QKeyEvent* k)
{
    if (edit->isReadOnly() || !TypedDate(edit->displayFormat()).readable())
        return false;
    // Anything that changed the date meanwhile (the calendar, the wheel) ends the typing.
    const bool going = edit_ == edit && edit->dateTime() == shown_;
    const QString text = k->text();
    const bool typing = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && text.size() == 1
        && ((text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) || TypedDate::isSeparator(text[0]));
    if (k->key() == Qt::Key_Backspace && going && !typed_.isEmpty()) {
        typed_.chop(1);
        show(edit);
        return true;
    }
    if (!typing) {
        // Any other character (a letter, a sign) can never be part of a date
        // typed in this form: refused like a digit that makes no date, so that
        // "202x5" over 2026 still enters 2025.
        const bool character = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            && text.size() == 1 && text[0].isPrint();
        if (character) {
            QApplication::beep();
            return true;
        }
        if (!isModifierKey(k->key()))
            edit_ = nullptr;
        return false;
    }
    if (!going) {
        edit_ = edit;
        typed_.clear();
        was_ = edit->dateTime();
        from_ = edit->currentSectionIndex();
    }
    typed_ += text;
    if (reading(edit).result == TypedDate::Result::Unreadable) {
        // Refused: no more typing makes a date of it. The key is dropped, so
        // the keys after it go on from the typing before it.
        typed_.chop(text.size());
        QApplication::beep();
    }
    show(edit);
    return true;
}

TypedDate::Reading DateEditKeys::reading(const QDateTimeEdit* edit) const
{
    if (typed_.isEmpty())
        return {};
    return TypedDate(edit->displayFormat())
        .read(typed_, from_, was_, edit->minimumDateTime(), edit->maximumDateTime());
}

void DateEditKeys::show(QDateTimeEdit* edit)
{
    const TypedDate::Reading r = reading(edit);
    const bool read = r.result == TypedDate::Result::Read;
    edit->setDateTime(read ? r.value : was_);
    edit->setSelectedSection(edit->sectionAt(read ? r.nextField : from_));
    shown_ = edit->dateTime();
}
