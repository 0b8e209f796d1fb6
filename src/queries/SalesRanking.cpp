/*
 * Builds the ranking statements over ygz_tc_info. Top and TopOfPeriod turn their arguments into a
 * where clause with bound values, and build adds the grouping, the sums and a bound limit for the
 * kind fixed at construction.
 */
#include "SalesRanking.h"
#include "CommissionRows.h"
#include "SearchFilter.h"
#include "TextUtil.h"

QueryStatement SalesRanking::build(const QString& where, const QVariantList& params, int count) const
{
    // The same column list is both selected and grouped by, so each row is one goods triple,
    // customer or salesperson.
    QString group;
    switch (kind_) {
    case Goods: group = QStringLiteral("spmc, xhgg, ys"); break;
    case Customers: group = QStringLiteral("kh"); break;
    case Salespersons: group = QStringLiteral("jsr"); break;
    }
    const QString amount = QStringLiteral("sum(") + CommissionRows::NetAmount + u')';
    QString select = QStringLiteral("select %1, sum(sl) as sl, %2 as zje, sum(lr) as lr").arg(group, amount);
    // The margin divides by the signed net amount. Rounding that amount to four places first turns
    // a near-zero sum such as 0.00001 into null instead of a huge percentage.
    if (hasMargin())
        select += QStringLiteral(", case when round(%1, 4) = 0 then null "
                                 "else round(sum(lr) * 100.0 / %1, 4) end as mll").arg(amount);
    if (hasCommission())
        select += QStringLiteral(", sum(gdtcje) as gdtcje, sum(sjtcje) as sjtcje, sum(lrtcje) as lrtcje, "
                                 "sum(ztcje) as ztcje");
    select += QStringLiteral(" from ygz_tc_info");
    if (!where.isEmpty())
        select += QStringLiteral(" where ") + where;
    select += QStringLiteral(" group by %1 order by sum(sl) desc limit ?").arg(group);
    // The count is appended after the filter's values because "limit ?" is the last placeholder.
    QVariantList p = params;
    p << count;
    return {select, p};
}

QueryStatement SalesRanking::Top(int count) const { return build(QString(), {}, count); }

QueryStatement SalesRanking::TopOfPeriod(const QDate& from, const QDate& to, const QString& warehouse,
                                         const QString& name) const
{
    SearchFilter f;
    f.between(QStringLiteral("rq"), DateText(from), DateText(to));
    if (!TrimBlanks(warehouse).isEmpty())
        f.equals(QStringLiteral("chck"), TrimBlanks(warehouse));
    const QString n = TrimBlanks(name);
    if (!n.isEmpty())
        f.contains(kind_ == Goods ? QStringLiteral("spmc") : kind_ == Customers ? QStringLiteral("kh") : QStringLiteral("jsr"), n);
    // A period ranking is always a top ten.
    return build(f.where(), f.params(), 10);
}
