#pragma once
// The commission a salesperson earns on one sales line, and the line's profit,
// from the goods item's settings as they stand when the sale is saved:
//   gdtcje = gdtc                              (fixed, once per line whatever the quantity)
//   sjtcje = zje × sjtc / 100                  (percent of the line amount)
//   lr     = zje − cbj × sl                    (a loss is negative)
//   lrtcje = lrtc × lr / 100                   (percent of the profit; negative on a loss)
//   ztcje  = gdtc + zje × sjtc / 100 + lrtc × lr / 100, worked out exactly as one
//            expression and rounded once, so it may differ from the sum of the
//            three parts by a fen.
// The commissions are paid with the month's pay: each is whole fen, rounded from
// the exact figure as a shop rounds, halves up (away from zero on a loss or a
// return). The profit lr is no payment and keeps its ten-thousandths.
#include "GoodsKey.h"
#include "Money.h"

class SalesCommission {
public:
    // The goods item's commission settings and cost price (kcxx); all 0 when the
    // goods item is no longer there.
    struct Settings {
        Money gdtc;   // fixed commission per line, yuan
        Money sjtc;   // percent of the line amount
        Money lrtc;   // percent of the line profit
        Money cbj;    // moving-average cost price
    };
    static Settings Read(const GoodsKey& goods);
    static SalesCommission Of(Money zje, qint64 sl, const Settings& s);

    Money gdtcje, sjtcje, lrtcje, ztcje, lr;
};
