#pragma once
// The money of a document as it is saved: the amount due (the document's
// total), what was settled with the document and what stays outstanding, and
// the mode. A stock-in's payment, a purchase return's refund, a sale's receipt
// and a sales return's payment all follow the same three cases.
//
// What changes hands is whole fen. Prices and costs keep their four decimals,
// but an amount that is paid, refunded or owed is made in whole fen, rounded as
// a shop rounds, halves up (Money::fen): a line's amount (price × quantity, of
// every document kind), and with it the document's due, which is the sum of its
// lines. Amounts the books already hold with a fraction of a fen (kept before
// amounts were made so) are not rewritten; the windows show them to the fen
// (Money::text2), and OpenAmount judges what the clerk pays against them as
// they are shown.
#include "Money.h"
#include <QString>
#include <QVariantList>
#include <optional>

// Payment modes of a document.
inline const QString PayInFull = QStringLiteral("现付");
inline const QString PayOnAccount = QStringLiteral("挂帐");

// A line's amount: price × quantity in whole fen, halves up.
Money LineAmount(Money price, qint64 quantity);
// The amount of a line changed from (wasPrice, wasQuantity, wasAmount) to
// (price, quantity): made afresh, but kept as it stands while price and
// quantity stay as they were, so a line dialog closed with OK changes nothing.
// Made afresh is `made` where the caller makes it (a sales return's share of
// what its sale charged), LineAmount otherwise.
Money EditedLineAmount(Money wasPrice, qint64 wasQuantity, Money wasAmount, Money price, qint64 quantity,
                       std::optional<Money> made = std::nullopt);
// The same for a line as its row was read: its price, quantity and amount
// (none read: a line made afresh).
Money EditedLineAmount(const QVariantList& was, Money price, qint64 quantity, std::optional<Money> made = std::nullopt);

// An amount left to settle (a document's total at its save, or what stays
// outstanding on it later) and what a payment against it does. The clerk is
// shown it to the fen and pays that: a payment is refused only above what is
// shown, and one that leaves less than a fen settles the amount in full, the
// books moving the amount exactly as they hold it, so nothing is left open on
// the document or its partner's ledger.
struct OpenAmount {
    Money exact;

    Money shown() const { return exact.fen(); }
    bool exceededBy(Money paid) const { return paid > shown(); }
    bool settledBy(Money paid) const;
    // What the payment settles: the whole amount when it settles it in full.
    Money settles(Money paid) const { return settledBy(paid) ? exact : paid; }
    // What stays open after the payment.
    Money leftAfter(Money paid) const { return exact - settles(paid); }
};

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
    // dialog set when the total was different: one that settles the total in full
    // (OpenAmount) → "现付", less → "挂帐" with that amount paid. Without one,
    // "现付" settles the total and "挂帐" nothing. A partial amount above the
    // total as shown is refused by the completion checks.
    static DocumentMoney Derive(const QString& chosenMode, Money partial, Money total);
};
