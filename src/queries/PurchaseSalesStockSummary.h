#pragma once
// 商品进销存综合查询: for every goods item that has stock rows (sprkinfo, any
// warehouse, supplier or quantity), its present stock and stock cost (kcxx),
// what was bought (rkinfo) and returned to suppliers (thinfo), sold (xsinfo)
// and taken back from customers (xsthinfo), and the sales profit of the
// commission rows (ygz_tc_info, returns negative). No period; each figure is 0
// where nothing matches. Quantities and amounts are shown as the documents
// hold them (a purchase return's quantity is positive here), not netted.
//
// Only the lines of saved documents count: a line's date column is stamped by
// the save, so lines still being entered, or left behind by a window that was
// never completed, are not purchases or sales.
//
// A search narrows the goods by name, model and colour; the same condition is
// applied to each table's own goods columns, so every figure is read only for
// the goods listed.
#include "QueryStatement.h"

class StatementSearch;

class PurchaseSalesStockSummary {
public:
    // search: nullptr for every goods item.
    static QueryStatement Statement(const StatementSearch* search = nullptr);
};
