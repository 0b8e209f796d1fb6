#pragma once
// What the pick-up settlement tells the operator: the advance taken at intake
// against the sum of the charges. A positive balance goes back to the
// customer; otherwise the customer pays the rest (0.00 when they are equal).
// The money changes hands at the counter; only the order records the total.
//
// Both amounts are shown to the fen, and the balance is the difference of the
// amounts shown: an older order may hold them with a fraction of a fen, and
// what the operator is asked must add up with what is on the screen.
#include "Money.h"
#include <QString>

class RepairSettlement {
public:
    RepairSettlement(Money advance, Money total) : advance_(advance), total_(total) {}

    Money Advance() const { return advance_; }
    Money Total() const { return total_; }
    // The advance shown less the total shown.
    Money Balance() const { return advance_.fen() - total_.fen(); }
    bool Refund() const { return Balance() > Money(); }
    // "结余金额": the balance with two decimals, a minus sign when negative.
    QString BalanceText() const { return Balance().text2(); }
    // What is refunded or still to pay, with two decimals.
    QString AmountText() const { return Refund() ? Balance().text2() : (-Balance()).text2(); }
    // "需退还〖20.00〗元！" or "需再补交〖30.00〗元！"
    QString Hint() const;
    // The confirmation asked before the order is closed.
    QString Question() const;
    // The charges moved while the figures were shown: what the operator is told
    // before confirming again with the charges' total now.
    QString ChargesChanged(Money now) const;

private:
    Money advance_;
    Money total_;
};
