/*
 * Lists stock on hand and lets one goods item's cost price be set by hand. Statement joins stock
 * rows (sprkinfo) to goods rows (kcxx) on name, model and colour, always keeps rksl > 0, and adds
 * one contains-condition for each filter that is not blank. Open binds that statement to a query
 * for the grid. Check turns typed text into a Money; only a value it accepts should then be passed
 * to Apply, which writes kcxx.cbj inside a transaction.
 */
#include "StockStatistics.h"
#include "MessageService.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"

namespace {
// kccb is worked out in SQL as rksl × cbj, e.g. 3 × 1200.00 = 3600.00. Because the join is inner,
// a stock row with no matching goods row drops out.
const QString kSelect = QStringLiteral(
    "select sprkinfo.spmc, sprkinfo.xhgg, sprkinfo.ys, sprkinfo.cd, sprkinfo.dw, sprkinfo.rksl, sprkinfo.ck, "
    "sprkinfo.ghs, kcxx.cbj, sprkinfo.rksl * kcxx.cbj as kccb "
    "from sprkinfo join kcxx on sprkinfo.spmc = kcxx.pp and sprkinfo.xhgg = kcxx.xh and sprkinfo.ys = kcxx.ys");
}

QString StockStatistics::Statement(const StockFilter& filter, QVariantList* params)
{
    SearchFilter f;
    // This condition is added before any filter, so with every filter empty the list still holds
    // only rows whose quantity is above 0.
    f.raw(QStringLiteral("sprkinfo.rksl > 0"));
    // Columns are qualified with sprkinfo because ys also exists in kcxx.
    const QPair<const char*, QString> filters[] = {
        {"sprkinfo.spmc", filter.spmc}, {"sprkinfo.xhgg", filter.xhgg}, {"sprkinfo.ys", filter.ys},
        {"sprkinfo.cd", filter.cd},     {"sprkinfo.ck", filter.ck},     {"sprkinfo.ghs", filter.ghs},
    };
    for (const auto& [column, text] : filters) {
        // A filter that comes out empty after TrimBlanks adds no condition.
        const QString t = TrimBlanks(text);
        if (!t.isEmpty())
            f.contains(QLatin1String(column), t);
    }
    // params may be null when only the statement text is wanted; f collects the values either way.
    if (params)
        *params = f.params();
    return f.appendTo(kSelect);
}

void StockStatistics::Open(TADOQuery* q, const StockFilter& filter)
{
    QVariantList params;
    const QString sql = Statement(filter, &params);
    q->Close();
    q->setSQL(sql, params);
    q->OpenForGrid();
}

std::optional<CostPriceCorrection::Problem> CostPriceCorrection::Check(const QString& typed, Money* price)
{
    const QString t = TrimBlanks(typed);
    // A blank entry gets an information message, and nothing is written to price.
    if (t.isEmpty())
        return Problem{QStringLiteral("请填写新成本价！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation};
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    // A parse failure and an amount below Money() share one error message. A value equal to
    // Money() passes.
    if (!ok || m < Money())
        return Problem{QStringLiteral("输入的不是货币型数据！请检查。"), QStringLiteral("提示"), Mb::Ok | Mb::IconError};
    // price is written only on success, so after a problem the caller's value is left as it was.
    if (price)
        *price = m;
    return std::nullopt;
}

void CostPriceCorrection::Apply(const GoodsKey& goods, Money price)
{
    DM->Transaction([&] {
        const QSqlQuery q = Sql::exec(QStringLiteral("update kcxx set cbj = ? where pp = ? and xh = ? and ys = ?"),
                                      {price.toVariant(), goods.spmc, goods.xhgg, goods.ys});
        // If no kcxx row matches the key, throwing inside the Transaction lambda makes the whole
        // update fail instead of passing silently.
        if (Sql::affected(q) == 0)
            throw DbError(QStringLiteral("商品：") + goods.spmc + QStringLiteral("不在商品资料中！请检查。"));
    });
}
