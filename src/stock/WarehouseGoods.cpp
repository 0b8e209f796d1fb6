/*
 * Builds the parameterised queries that list a warehouse's goods for picking, summing sprkinfo
 * rows per goods item and warehouse. Rows and Search share one statement builder and differ only
 * in the filter they pass and in whether a having clause keeps positive totals.
 */
#include "WarehouseGoods.h"
#include "EntryOrder.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TextUtil.h"

namespace {
BoundSql statement(const SearchFilter& f, bool withCost, const QString& having)
{
    // With the cost, goods are also grouped by the cbj of their kcxx rows, so a goods item with
    // two different costs there comes out as two rows; dw and cd take the greatest value among the
    // supplier rows.
    const QString select =
        withCost ? QStringLiteral("select s.spmc, s.xhgg, s.ys, max(s.dw) as dw, max(s.cd) as cd, k.cbj, s.ck, "
                                  "sum(s.rksl) as rksl from sprkinfo s join kcxx k on s.spmc = k.pp and "
                                  "s.xhgg = k.xh and s.ys = k.ys")
                 : QStringLiteral("select s.spmc, s.xhgg, s.ys, max(s.dw) as dw, max(s.cd) as cd, s.ck, "
                                  "sum(s.rksl) as rksl from sprkinfo s");
    const QString group = withCost ? QStringLiteral(" group by s.spmc, s.xhgg, s.ys, s.ck, k.cbj")
                                   : QStringLiteral(" group by s.spmc, s.xhgg, s.ys, s.ck");
    // Each group is placed by its earliest entry, the smallest entry order among its rows.
    const QString order = QStringLiteral(" order by min(") + Sql::EntryOrder(QStringLiteral("s")) + u')';
    return {f.appendTo(select) + group + having + order, f.params()};
}

SearchFilter inWarehouse(const QString& warehouse)
{
    SearchFilter f;
    f.equals(QStringLiteral("s.ck"), Sql::text(TrimBlanks(warehouse)));
    return f;
}
}

namespace WarehouseGoods {
bool HasStock(const QString& warehouse)
{
    return Sql::exists(QStringLiteral("select 1 from sprkinfo where ck = ?"), {Sql::text(TrimBlanks(warehouse))});
}

BoundSql Rows(const QString& warehouse, bool onlyInStock, bool withCost)
{
    // The test is sum > 0, so a negative total is left out as well as zero.
    return statement(inWarehouse(warehouse), withCost,
                     onlyInStock ? QStringLiteral(" having sum(s.rksl) > 0") : QString());
}

std::optional<BoundSql> Search(const QString& warehouse, const QString& name, const QString& model,
                               const QString& colour, const QString& origin, bool withCost)
{
    SearchFilter f = inWarehouse(warehouse);
    bool any = false;
    const QPair<const char*, QString> criteria[] = {{"s.spmc", name}, {"s.xhgg", model}, {"s.ys", colour}, {"s.cd", origin}};
    for (const auto& [column, text] : criteria) {
        const QString t = TrimBlanks(text);
        // A criterion of blanks only counts as unfilled.
        if (t.isEmpty())
            continue;
        f.contains(QLatin1String(column), t);
        any = true;
    }
    if (!any)
        return std::nullopt;
    // Search adds no having clause, so goods whose total is zero or less are found too.
    return statement(f, withCost, QString());
}
}
