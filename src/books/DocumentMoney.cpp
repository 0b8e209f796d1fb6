/*
 * Makes line amounts in whole fen and keeps an edited line's amount while its price and quantity
 * stay. It also derives a document's mode, paid and outstanding amounts from a partial amount and
 * the final total, where a partial amount that leaves less than a fen counts as paid in full.
 */
#include "DocumentMoney.h"

namespace {
const Money kFen = Money::fromUnits(Money::Scale / 100);
}

Money LineAmount(Money price, qint64 quantity) { return (price * quantity).fen(); }

Money EditedLineAmount(Money wasPrice, qint64 wasQuantity, Money wasAmount, Money price, qint64 quantity,
                       std::optional<Money> made)
{
    if (price == wasPrice && quantity == wasQuantity)
        return wasAmount;
    return made ? *made : LineAmount(price, quantity);
}

Money EditedLineAmount(const QVariantList& was, Money price, qint64 quantity, std::optional<Money> made)
{
    // A row with fewer than three values is treated as a new line, so it has no amount to keep.
    if (was.size() < 3)
        return made ? *made : LineAmount(price, quantity);
    return EditedLineAmount(Money::fromVariant(was[0]), was[1].toLongLong(), Money::fromVariant(was[2]), price,
                            quantity, made);
}

bool OpenAmount::settledBy(Money paid) const
{
    const Money left = exact - paid;
    // Both signs are checked, so a payment that is a fraction of a fen above or below the exact
    // amount settles it.
    return left < kFen && -left < kFen;
}

DocumentMoney DocumentMoney::Derive(const QString& chosenMode, Money partial, Money total)
{
    DocumentMoney m;
    m.due = total;
    if (partial > Money()) {
        const OpenAmount open{total};
        // Total 100.004 and partial 100.00 leave 0.004, which is under a fen, so the mode is 现付
        // and paid is the exact 100.004.
        const bool inFull = partial >= total || open.settledBy(partial);
        m.mode = inFull ? PayInFull : PayOnAccount;
        m.paid = inFull ? total : partial;
    } else if (chosenMode == PayOnAccount) {
        m.mode = PayOnAccount;
    } else {
        m.mode = PayInFull;
        m.paid = total;
    }
    m.outstanding = total - m.paid;
    return m;
}
