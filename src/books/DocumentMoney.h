#pragma once
// The money of a document as it is saved: the amount due (the document's
// total), what was settled with the document and what stays outstanding, and
// the mode. A stock-in's payment, a purchase return's refund, a sale's receipt
// and a sales return's payment all follow the same three cases.
#include "Money.h"
#include <QString>

// Payment modes of a document.
inline const QString PayInFull = QStringLiteral("现付");
inline const QString PayOnAccount = QStringLiteral("挂帐");

struct DocumentMoney {
    QString mode;       // "现付" or "挂帐"
    Money due;          // the document total
    Money paid;         // settled with the document
    Money outstanding;  // due − paid
    // Whether the save writes a money record (a payment, receipt or refund).
    bool hasRecord() const { return paid > Money() || mode == PayInFull; }

    // From what the window collected at completion: the chosen mode, the partial
    // amount confirmed in the partial-amount dialog (0 when none) and the final
    // total. A partial amount is settled against the FINAL total, whatever mode the
    // dialog set when the total was different: equal → "现付", less → "挂帐" with
    // that amount paid. Without one, "现付" settles the total and "挂帐" nothing.
    // A partial amount above the total is refused by the completion checks.
    static DocumentMoney Derive(const QString& chosenMode, Money partial, Money total);
};
