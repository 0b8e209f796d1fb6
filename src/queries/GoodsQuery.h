#pragma once
// The goods purchase query (stock-ins and purchase returns) and the goods sales
// query (sales, counter sales included, and sales returns): the goods journal's
// lines of saved documents one by one or summed per goods item, and the reprint
// of the document a line belongs to. Returns carry negative quantities and
// amounts in the journal, so every sum nets them against the purchases or sales.
#include "DocumentReprint.h"
#include "QueryStatement.h"
#include "SearchFilter.h"
#include <QStringList>

class GoodsQuery {
public:
    enum Side { Purchases, Sales };
    explicit GoodsQuery(Side side) : side_(side) {}

    Side side() const { return side_; }
    // "rk" and "tk", or "xs" and "ts".
    QStringList marks() const;

    // The journal lines (every one when the filter is empty); the sales by date and
    // document number, a document's lines in the order they were saved.
    QueryStatement Detail(const SearchFilter& filter = {}) const;
    // One row per goods item: spmc, xhgg, ys, sl, zje (and lr for sales).
    QueryStatement Summary(const SearchFilter& filter = {}) const;

    // What the reprint of document number prints.
    struct Reprint {
        bool hasLines = false;
        QString templateName;
        DocumentReprint::Memos memos;
        QueryStatement lines;   // the lines as the journal holds them
    };
    Reprint ReprintOf(const QString& number) const;

private:
    QueryStatement where(const QString& select, const SearchFilter& filter, const QString& tail,
                         const QString& side = QStringLiteral("bj")) const;
    Side side_;
};
