#pragma once
// Printing a purchase return from its entry window: the checks before the print
// and the memos of the template "cgth" (company, supplier, warehouse, number, the
// total in Chinese capitals, the refund triple by the refund mode), as the
// return's DocumentKind describes them.
#include "Money.h"
#include "PurchaseReturnSave.h"
#include <optional>

class Report;

namespace PurchaseReturnPrint {
// Supplier, warehouse, handler, lines present ("没有要打印的退货明细数据！"),
// partial refund not above the total.
std::optional<StockInProblem> Check(const PurchaseReturnDocument& doc);
// The memos of the template; total is the sum of the lines' amounts.
void FillReport(Report& rep, const PurchaseReturnDocument& doc, Money total);
}
