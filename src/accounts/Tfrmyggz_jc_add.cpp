/*
 * Builds the dialog for entering bonuses and penalties for the staff member named in its labels.
 * The amount edit is watched by an event filter. Keystrokes are limited to digits, sign and point;
 * Enter moves to the reason, then to OK, then clicks it. Leaving the edit checks the amount. OK
 * confirms the amount, saves it through StaffRewards::Add and raises Added. It then clears the
 * edits for the next entry, so the opener knows afterwards that a reread is needed.
 */
#include "Tfrmyggz_jc_add.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "Money.h"
#include "NumberEdit.h"
#include "StaffRewards.h"
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Tfrmyggz_jc_add* frmyggz_jc_add = nullptr;

namespace {
const QString kNotMoney = QStringLiteral("输入的不是货币型数据！请检查。");

// The amount as money; false for a text that is none (or beyond the books).
bool amountOf(const QString& text, Money& m)
{
    // Surrounding blanks are trimmed before parsing, so " 12.5 " parses as 12.5.
    bool ok = false;
    m = Money::parse(TrimBlanks(text), &ok);
    return ok;
}
}

Tfrmyggz_jc_add::Tfrmyggz_jc_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmyggz_jc_add"));
    setWindowTitle(QStringLiteral("添加员工奖惩信息"));

    auto* form = new QFormLayout;
    Lblgh = FormValue(form, "Lblgh", QStringLiteral("工    号："));
    Lblname = FormValue(form, "Lblname", QStringLiteral("姓    名："));
    Lblzw = FormValue(form, "Lblzw", QStringLiteral("职    务："));
    DTDate = FormDate(this, form, "DTDate", QStringLiteral("奖惩日期："));
    Edtjcje = OwnedFormEdit(this, form, "Edtjcje", QStringLiteral("奖惩金额："), 200);
    Edtshiyou = OwnedFormEdit(this, form, "Edtshiyou", QStringLiteral("事    由："), 280);
    auto* note = new QLabel(QStringLiteral("如果是扣减金额，请输入负数！"), this);
    note->setStyleSheet(QStringLiteral("color: #c00000;"));
    form->addRow(QString(), note);

    Btnok = DialogButton(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("取消(&C)"));
    connect(Btnok, &QPushButton::clicked, this, &Tfrmyggz_jc_add::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    // The filter is installed on the amount edit, the reason edit and the OK button, the three
    // widgets eventFilter handles.
    for (QWidget* w : std::initializer_list<QWidget*>{Edtjcje, Edtshiyou, Btnok})
        w->installEventFilter(this);

    LayOutFormDialog(this, form, Btnok, Btnclose);
    FixedDialog(this);
    FormShow();
}

void Tfrmyggz_jc_add::FormShow() { DTDate->setDate(Clock::today()); }

bool Tfrmyggz_jc_add::AmountAcceptsChar(QChar c)
{
    // The position of each character is not checked here; whether the whole text is an amount is
    // decided by amountOf when the edit is left.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.');
}

bool Tfrmyggz_jc_add::EdtjcjeExit()
{
    // An amount left empty is written as "0" and counts as good.
    if (TrimBlanks(Edtjcje->text()).isEmpty()) {
        Edtjcje->setText(QStringLiteral("0"));
        return true;
    }
    Money m;
    if (amountOf(Edtjcje->text(), m)) {
        NumberEdit::WholeFen(Edtjcje);
        return true;
    }
    // The message box below takes the focus, which can bring the filter back here. The flag makes
    // that nested call return false without a second box.
    if (checking_)
        return false;
    checking_ = true;
    MessageBox(kNotMoney, QStringLiteral("提示"), Mb::Ok | Mb::IconError);
    checking_ = false;
    // The focus goes back once the event that took it away has finished.
    QPointer<QLineEdit> e = Edtjcje;
    e->setFocus();
    // The setFocus above can be undone by the focus change still in progress, so it is repeated
    // after that change finishes. The QPointer stops the deferred call from touching an edit that
    // has been destroyed.
    QTimer::singleShot(0, e, [e] { if (e) { e->setFocus(); e->selectAll(); } });
    return false;
}

void Tfrmyggz_jc_add::BtnokClick()
{
    // The trimmed text is checked, so an amount of only blanks counts as empty.
    const QString a = TrimBlanks(Edtjcje->text());
    if (a.isEmpty()) {
        MessageBox(QStringLiteral("请输入奖惩金额！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Edtjcje->setFocus();
        return;
    }
    Money amount;
    if (!amountOf(a, amount)) {
        // An invalid amount reuses the leave check to show the error and put the focus back on the
        // edit.
        EdtjcjeExit();
        return;
    }
    // A bonus or penalty is paid with the month's pay, in whole fen: what is
    // asked about is what is recorded.
    amount = NumberEdit::WholeFen(Edtjcje);
    if (MessageBox(QStringLiteral("员工〖") + Lblname->text() + QStringLiteral("〗奖惩金额【") +
                       TrimBlanks(Edtjcje->text()) +
                       QStringLiteral("】元，是否确认？"),
                   QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // The staff number, name and post come from the labels the opener filled; the operator is the
    // one now signed in.
    StaffReward r;
    r.date = DTDate->date();
    r.gh = Lblgh->text();
    r.xm = Lblname->text();
    r.zw = Lblzw->text();
    r.amount = amount;
    r.reason = Edtshiyou->text();
    r.operatorName = CurrentOperator;
    try {
        WaitCursor wait;
        StaffRewards::Add(r);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return;
    }
    // The increment is reached only after Add returns without an exception, so Added counts saved
    // records only.
    ++Added;
    MessageBox(QStringLiteral("奖惩金额添加成功！您需要重新生成该奖惩月的工资表！"), QStringLiteral("提示"),
               Mb::Ok | Mb::IconInformation);
    // The dialog stays open for the next entry with the same staff member and date.
    Edtjcje->clear();
    Edtshiyou->clear();
    Edtjcje->setFocus();
}

bool Tfrmyggz_jc_add::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true swallows the key, so Enter never reaches the default button handling.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == Edtjcje) {
            if (enter) {
                Edtshiyou->setFocus();
                return true;
            }
            // Control keys (Backspace, Esc, arrows, Delete) pass; of the
            // printable ones only digits, the sign and the point.
            const QString t = k->text();
            // The filter looks only at keys that produce a printable character without Ctrl or
            // Alt, so shortcuts such as paste go through unfiltered. For example, typing "a" is
            // blocked and "7" passes.
            if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                for (QChar c : t)
                    if (!AmountAcceptsChar(c))
                        return true;
        } else if (watched == Edtshiyou && enter) {
            Btnok->setFocus();
            return true;
        } else if (watched == Btnok && enter) {
            Btnok->click();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && watched == Edtjcje) {
        // Every other focus-out reason, such as Tab or a mouse click elsewhere, checks the amount.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or a pop-up is not leaving the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            EdtjcjeExit();
    }
    return QDialog::eventFilter(watched, e);
}
