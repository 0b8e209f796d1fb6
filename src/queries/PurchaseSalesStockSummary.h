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
#include <QString>

class PurchaseSalesStockSummary {
public:
    // What a search narrows the goods by: name, model and colour, each
    // contained in its column or, with exact (精确查询), equal to it; blank ones
    // take no part.
    struct Goods {
        QString name, model, colour;
        bool exact = false;
    };
    // search: nullptr for every goods item.
    static QueryStatement Statement(const Goods* search = nullptr);
};
