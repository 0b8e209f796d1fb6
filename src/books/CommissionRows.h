#pragma once
// The commission rows (ygz_tc_info) that every sales line writes, and every
// sales-return line with its quantity, profit and commission negated. The
// return's line amount `zje` stays as the return line holds it, positive beside
// the negative quantity; a list or a sum over the rows gives it the sign of the
// quantity, so that a return nets against the sales instead of adding to them.
#include <QString>

namespace CommissionRows {
// The amount the customer was charged for the row (after any discount), negative
// for a return: an SQL expression over the row's columns.
inline const QString NetAmount = QStringLiteral("(case when sl < 0 then -zje else zje end)");

// Every column of the rows, in table order, the amount as NetAmount: the
// statement the commission list shows and its searches narrow.
inline const QString Select =
    QStringLiteral("select yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, ") + NetAmount +
    QStringLiteral(" as zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh from ygz_tc_info");
}
