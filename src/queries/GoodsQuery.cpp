#include "GoodsQuery.h"
#include "ReprintKinds.h"
#include "Sql.h"

QStringList GoodsQuery::marks() const
{
    return side_ == Purchases ? QStringList{QStringLiteral("rk"), QStringLiteral("tk")}
                              : QStringList{QStringLiteral("xs"), QStringLiteral("ts")};
}

QueryStatement GoodsQuery::where(const QString& select, const SearchFilter& filter, const QString& tail,
                                 const QString& side) const
{
    SearchFilter f = filter;
    const QStringList m = marks();
    f.raw(side + QStringLiteral(" in (?, ?)"), {m[0], m[1]});
    return {f.appendTo(select) + tail, f.params()};
}

QueryStatement GoodsQuery::Detail(const SearchFilter& filter) const
{
    const QString select =
        side_ == Purchases
            ? QStringLiteral("select djh, djlx, bj, kdrq, ghs, ck, spmc, xhgg, ys, dj, sl, zje, dw, cd, jsr, ch from spzhd")
            : QStringLiteral(
                  "select djh, djlx, bj, kdrq, kh, ck, spmc, xhgg, ys, dj, sl, zje, lr, dw, cd, jsr, ch from spzhd");
    // The sales day by day, each document's lines together in the order they were
    // saved. The purchases keep the journal's order: five years of them are a
    // million lines, whose first screen would wait for the sort.
    // The sales come in that order from the journal's index on date and number
    // (ix_spzhd_kdrq_djh), whose rows also carry the side: the first screen shows
    // without five years of sales sorted first. "+bj" keeps SQLite from reading
    // the sales through the side's index and sorting them instead.
    if (side_ == Sales)
        return where(select, filter, QStringLiteral(" order by kdrq, djh, ID"), QStringLiteral("+bj"));
    return where(select, filter, QString());
}

QueryStatement GoodsQuery::Summary(const SearchFilter& filter) const
{
    const QString select =
        side_ == Purchases
            ? QStringLiteral("select spmc, xhgg, ys, sum(sl) as sl, sum(zje) as zje from spzhd")
            : QStringLiteral("select spmc, xhgg, ys, sum(sl) as sl, sum(zje) as zje, sum(lr) as lr from spzhd");
    return where(select, filter, QStringLiteral(" group by spmc, xhgg, ys"));
}

GoodsQuery::Reprint GoodsQuery::ReprintOf(const QString& number) const
{
    Reprint r;
    // The stock-in template names its price jhj, the others dj.
    r.lines = {QStringLiteral("select spmc, xhgg, ys, dw, dj, dj as jhj, sl, zje, ch, bj from spzhd where djh = ? "
                              "order by ID"),
               {number}};
    Money total;
    QString mark;
    for (const QVariantList& row : Sql::rows(r.lines.sql, r.lines.params)) {
        total += Money::fromVariant(row[7]);
        mark = row[9].toString();
        r.hasLines = true;
    }
    if (!r.hasLines)
        return r;
    // A return's lines are negative in the journal; its total prints without sign.
    const QString m = mark.toLower();
    const bool isReturn = m == QLatin1String("tk") || m == QLatin1String("ts");
    const Money printed = isReturn ? -total : total;
    if (side_ == Purchases)
        r.templateName = isReturn ? QStringLiteral("cgth") : QStringLiteral("cgrk");
    else
        r.templateName = isReturn ? QStringLiteral("xsth") : QStringLiteral("xsck");
    r.memos = ReprintKinds::MemosOf(r.templateName, number, printed);
    return r;
}
