#include "NumberEdit.h"
#include "MessageService.h"
#include "TextUtil.h"
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <limits>

const QString NumberEdit::NotMoney = QStringLiteral("输入的不是货币型数据！请检查。");
const QString NumberEdit::NotValid = QStringLiteral("输入的数据不合法！请检查。");

NumberEdit::NumberEdit(QLineEdit* edit, Kind kind, const QString& badText, const QString& emptyText)
    : QObject(edit), edit_(edit), kind_(kind), badText_(badText), emptyText_(emptyText)
{
    setObjectName(QStringLiteral("NumberEdit"));
    edit->installEventFilter(this);
}

NumberEdit* NumberEdit::install(QLineEdit* edit, Kind kind, const QString& badText, const QString& emptyText)
{
    if (NumberEdit* old = of(edit)) {
        old->kind_ = kind;
        old->badText_ = badText;
        old->emptyText_ = emptyText;
        return old;
    }
    return new NumberEdit(edit, kind, badText, emptyText);
}

NumberEdit* NumberEdit::of(const QLineEdit* edit)
{
    return edit ? edit->findChild<NumberEdit*>(QStringLiteral("NumberEdit"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool NumberEdit::AcceptsChar(QChar c, Kind kind)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    return kind == Money && c == QLatin1Char('.');
}

bool NumberEdit::IsValid(const QString& text, Kind kind)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (kind == Integer) {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        return ok && v >= 0 && v <= std::numeric_limits<int>::max();
    }
    for (QChar c : t)
        if (!AcceptsChar(c, Money))
            return false;
    bool ok = false;
    const ::Money m = ::Money::parse(t, &ok);
    // Beyond this the stored REAL would no longer hold whole ten-thousandths.
    return ok && m.units() >= 0 && m.units() < 100000000000000000LL;
}

bool NumberEdit::isValid() const { return IsValid(edit_->text(), kind_); }

int NumberEdit::intValue() const { return isValid() ? edit_->text().trimmed().toInt() : 0; }

::Money NumberEdit::moneyValue() const
{
    return isValid() ? ::Money::parse(edit_->text().trimmed()) : ::Money();
}

int NumberEdit::IntValue(const QLineEdit* edit)
{
    const QString t = edit->text().trimmed();
    return IsValid(t, Integer) ? t.toInt() : 0;
}

::Money NumberEdit::MoneyValue(const QLineEdit* edit)
{
    const QString t = edit->text().trimmed();
    return IsValid(t, Money) ? ::Money::parse(t) : ::Money();
}

::Money NumberEdit::WholeFen(QLineEdit* edit)
{
    const QString t = TrimBlanks(edit->text());
    bool ok = false;
    const ::Money typed = ::Money::parse(t, &ok);
    if (!ok)
        return ::Money();
    // Rounded once from the digits typed: 1.00495 is 1.00, not 1.0050 and then 1.01.
    const ::Money kept = ::Money::parse(t, &ok, ::Money::FenPlaces);
    if (!ok) {
        // Beyond the books once rounded: left as typed, for the amount's own
        // checks (or the save) to refuse.
        return typed;
    }
    const qsizetype point = t.indexOf(u'.');
    bool fraction = false;   // a digit other than 0 past the fen
    for (qsizetype i = point < 0 ? t.size() : point + 3; i < t.size(); ++i)
        fraction = fraction || t[i] != u'0';
    if (fraction)
        edit->setText(kept.text2());
    return kept;
}

::Money NumberEdit::FenValue(const QLineEdit* edit)
{
    const QString t = edit->text().trimmed();
    bool ok = false;
    const ::Money kept = ::Money::parse(t, &ok, ::Money::FenPlaces);
    return ok && IsValid(t, Money) ? kept : ::Money();
}

bool NumberEdit::Exit()
{
    if (edit_->text().trimmed().isEmpty()) {
        edit_->setText(emptyText_);
        return true;
    }
    if (isValid())
        return true;
    if (checking_)
        return false;
    checking_ = true;
    MessageBox(badText_, QStringLiteral("提示"), Mb::Ok | Mb::IconError);
    checking_ = false;
    // The focus goes back once the event that took it away has finished.
    QPointer<QLineEdit> e = edit_;
    e->setFocus();
    QTimer::singleShot(0, e, [e] { if (e) { e->setFocus(); e->selectAll(); } });
    return false;
}

bool NumberEdit::Exit(QLineEdit* edit)
{
    NumberEdit* n = of(edit);
    return n ? n->Exit() : true;
}

bool NumberEdit::CheckAll(QWidget* form)
{
    // Walk the focus chain so the first bad edit is the one the user meets first.
    QList<QLineEdit*> edits;
    const QList<QLineEdit*> all = form->findChildren<QLineEdit*>();
    QWidget* w = form->nextInFocusChain();
    for (int guard = 0; w && w != form && guard < 10000; ++guard, w = w->nextInFocusChain())
        if (auto* e = qobject_cast<QLineEdit*>(w); e && all.contains(e) && !edits.contains(e))
            edits << e;
    for (QLineEdit* e : all)
        if (!edits.contains(e))
            edits << e;
    for (QLineEdit* e : edits)
        if (NumberEdit* n = of(e); n && e->isEnabled() && !n->Exit())
            return false;
    return true;
}

bool NumberEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // Control keys (Backspace, Esc, Enter, arrows, Delete) pass; of the
            // printable ones only digits, and the point in money edits.
            if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                for (QChar c : t)
                    if (!AcceptsChar(c, kind_))
                        return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            auto* f = static_cast<QFocusEvent*>(event);
            // Switching to another window or a pop-up is not leaving the edit.
            if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason)
                Exit();
        }
    }
    return QObject::eventFilter(watched, event);
}
