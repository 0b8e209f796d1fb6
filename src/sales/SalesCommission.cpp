#include "SalesCommission.h"
#include "Sql.h"

namespace {
// The products of two amounts are in 10^-8 yuan and "/ 100" makes 10^-10: one
// division by 10^6 brings a sum of such terms back to ten-thousandths.
constexpr __int128 kTermScale = __int128(Money::Scale) * 100;

// The terms in whole fen, halves away from zero, rounded once from the exact sum.
Money fenOfTerms(__int128 terms) { return Money::fenOfQuotient(terms, kTermScale); }
}

SalesCommission::Settings SalesCommission::Read(const GoodsKey& goods)
{
    const QVariantList row = Sql::row(QStringLiteral("select gdtc, sjtc, lrtc, cbj from kcxx where pp = ? and xh = ? and ys = ?"),
                                      {Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys)});
    if (row.isEmpty())
        return {};
    return {Money::fromVariant(row[0]), Money::fromVariant(row[1]), Money::fromVariant(row[2]),
            Money::fromVariant(row[3])};
}

SalesCommission SalesCommission::Of(Money zje, qint64 sl, const Settings& s)
{
    SalesCommission c;
    c.lr = zje - s.cbj * sl;
    const __int128 onAmount = __int128(zje.units()) * s.sjtc.units();
    const __int128 onProfit = __int128(s.lrtc.units()) * c.lr.units();
    c.gdtcje = s.gdtc.fen();
    c.sjtcje = fenOfTerms(onAmount);
    c.lrtcje = fenOfTerms(onProfit);
    c.ztcje = fenOfTerms(__int128(s.gdtc.units()) * kTermScale + onAmount + onProfit);
    return c;
}
