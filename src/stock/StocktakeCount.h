#pragma once
// Counting the goods of one warehouse for a stocktaking (picked from
// WarehouseGoods with the goods' cost price): the count of a goods item is
// written at once as a line of the document (one line per goods item, kept for the warehouse counted), its
// difference and amount worked out from the count:
//   cost       the goods' cost price with two decimals, as shown and stored;
//   difference count − book quantity (a surplus above 0, a loss below);
//   amount     difference × cost.
#include "StocktakeSave.h"
#include <QString>
#include <optional>

namespace StocktakeCount {
struct Figures {
    Money cost;
    qint64 difference = 0;
    Money amount;
};
Figures Compute(qint64 count, qint64 booked, Money cost);

// The typed count: empty → "盘点数量不能为空！"; not a whole number → "输入的数据不合法！请检查。".
std::optional<DocumentProblem> Parse(const QString& typed, qint64* count);
// A count of the goods: below 0 → "盘点数量不能小于0！"; goods that carry serials
// (StockTables::CarriesSerials, in whatever warehouse their phones are) counted
// other than their book quantity → refused: their surplus and loss go through a
// stock-in or a return with the serials.
std::optional<DocumentProblem> Check(const GoodsKey& goods, qint64 count, qint64 booked);

// The count of a goods item picked from the warehouse's list: the document's line
// of the goods takes the count (keeping its book quantity and cost), or a new line
// is written, kept for the warehouse. Returns the line's ID.
qint64 Count(const QString& number, const QString& warehouse, const StocktakeLine& picked, qint64 count,
             const QString& computerName = {});
// A new count for a line of the document.
void Recount(const QString& number, qint64 id, qint64 count, const QString& computerName = {});
// The document's line (unsaved, on this computer); id 0 when there is none.
StocktakeLine Line(const QString& number, qint64 id, const QString& computerName = {});
}
