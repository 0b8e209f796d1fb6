#pragma once
// The number edits of the entry dialogs (prices, quantities, limits, commission
// rates, pay): keys are filtered as they are typed, and the text is checked when
// the edit is left. A bad number keeps the focus in its edit with the message,
// and a save runs the same check over all its edits first, so nothing half-typed
// is ever written.
//
//   NumberEdit::install(Edtjj, NumberEdit::Money, NumberEdit::NotMoney);
//   NumberEdit::install(Edtkcsx, NumberEdit::Integer);          // empty -> "0"
//   NumberEdit::install(Edtbxsj, NumberEdit::Integer, NumberEdit::NotValid, "12");
//   ...
//   void BtnSaveClick() { if (!NumberEdit::CheckAll(this)) return; ... }
#include "Money.h"
#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

class NumberEdit : public QObject {
    Q_OBJECT
public:
    // Integer: digits only. Money: digits and one decimal point (also the
    // percentages, which are stored as money values).
    enum Kind { Integer, Money };

    static const QString NotMoney;   // "输入的不是货币型数据！请检查。"
    static const QString NotValid;   // "输入的数据不合法！请检查。"

    // Filters the edit's keys and checks it on leaving. emptyText replaces an
    // empty text on leaving; badText is shown ("提示", 16) for a text that is no
    // number of the kind.
    static NumberEdit* install(QLineEdit* edit, Kind kind, const QString& badText = NotValid,
                               const QString& emptyText = QStringLiteral("0"));
    static NumberEdit* of(const QLineEdit* edit);   // nullptr when none is installed

    // The leave check (the edits' Exit handlers): empty -> emptyText; a bad text
    // shows badText and puts the focus back. True when the text is good.
    bool Exit();
    static bool Exit(QLineEdit* edit);
    // Checks every number edit of form in the focus order, as on leaving; stops
    // at the first bad one (message shown, focus there). True when all are good.
    static bool CheckAll(QWidget* form);

    // Whether text is a number of the kind (an empty text is not).
    static bool IsValid(const QString& text, Kind kind);
    bool isValid() const;
    int intValue() const;              // 0 when not valid
    ::Money moneyValue() const;        // 0 when not valid
    static int IntValue(const QLineEdit* edit);
    static ::Money MoneyValue(const QLineEdit* edit);
    // An amount that changes hands (a fee, an advance, a payment, the cash at
    // the counter, a bonus or, signed, a penalty) in whole fen, halves away
    // from zero; one typed with a fraction of a fen is written back into the
    // edit as it will be kept, so the clerk is asked about what is stored. A
    // text that is no amount gives 0 and stays as it is.
    static ::Money WholeFen(QLineEdit* edit);
    // The amount as WholeFen will keep it, for what follows the amount as it is
    // typed; the edit is left as it is. 0 for a text that is no money.
    static ::Money FenValue(const QLineEdit* edit);

    QLineEdit* edit() const { return edit_; }
    Kind kind() const { return kind_; }

    // Whether a typed character may enter an edit of the kind.
    static bool AcceptsChar(QChar c, Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberEdit(QLineEdit* edit, Kind kind, const QString& badText, const QString& emptyText);
    QLineEdit* edit_;
    Kind kind_;
    QString badText_;
    QString emptyText_;
    bool checking_ = false;
};
