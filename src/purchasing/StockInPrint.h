#pragma once
// Printing a stock-in document from its entry window: the checks before the
// print and the memos of the template "cgrk" (company, partner, number, the
// total in Chinese capitals, the money triple by the payment mode), as the
// stock-in's DocumentKind describes them.
#include "Money.h"
#include "StockInSave.h"
#include <optional>

class Report;

namespace StockInPrint {
// Supplier given and known, warehouse, handler, lines present
// ("没有要打印的入库明细数据！"), partial amount not above the total.
std::optional<StockInProblem> Check(const StockInDocument& doc);
// The memos of the template; total is the sum of the lines' amounts.
void FillReport(Report& rep, const StockInDocument& doc, Money total);
}
