#include "DocumentMoney.h"

DocumentMoney DocumentMoney::Derive(const QString& chosenMode, Money partial, Money total)
{
    DocumentMoney m;
    m.due = total;
    if (partial > Money()) {
        m.mode = partial >= total ? PayInFull : PayOnAccount;
        m.paid = partial >= total ? total : partial;
    } else if (chosenMode == PayOnAccount) {
        m.mode = PayOnAccount;
    } else {
        m.mode = PayInFull;
        m.paid = total;
    }
    m.outstanding = total - m.paid;
    return m;
}
