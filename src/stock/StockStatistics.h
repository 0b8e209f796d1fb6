#pragma once
// 商品库存统计: the stock on hand, one row per stock row (goods, warehouse and
// supplier) holding more than 0, with the goods' cost price and the stock's cost
// (quantity × cost price). A stock row whose goods item is not in the goods table
// does not show. The six filters match any part of their column, literally (a
// typed % or _ is that character); an empty filter matches every row.
#include "GoodsKey.h"
#include "Money.h"
#include <QString>
#include <QVariantList>
#include <optional>

class TADOQuery;

struct StockFilter {
    QString spmc, xhgg, ys, cd, ck, ghs;
};

namespace StockStatistics {
// The list's statement and its values for the filter (all filters empty: the whole list).
QString Statement(const StockFilter& filter, QVariantList* params);
// Opens q on the list.
void Open(TADOQuery* q, const StockFilter& filter = {});
}

// 修改商品成本价: the cost price of one goods item, set by hand for all its stock.
namespace CostPriceCorrection {
struct Problem {
    QString text, title;
    int flags = 0;
};
// The new price as typed: empty → "请填写新成本价！"; a text that is not an amount
// of 0 or more within the books → "输入的不是货币型数据！请检查。".
std::optional<Problem> Check(const QString& typed, Money* price = nullptr);
// kcxx.cbj of the goods := price, in one transaction; throws DbError after the
// rollback (also when the goods item is gone).
void Apply(const GoodsKey& goods, Money price);
}
