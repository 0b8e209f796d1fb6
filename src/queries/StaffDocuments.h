#pragma once
// The documents handled by the staff: every saved sale and sales return (or
// stock-in and purchase return) copied into the list table `tempygb` with its
// handler, money triple and, for sales, its profit from the goods journal. A
// return's amounts go in negated, so the list's sums net it against the sales
// (purchases). The table holds the list of the window opened last.
#include "DocumentReprint.h"
#include "QueryStatement.h"
#include "SearchFilter.h"
#include <QString>

class StaffDocuments {
public:
    enum Side { Sales, Purchases };
    explicit StaffDocuments(Side side) : side_(side) {}

    Side side() const { return side_; }
    // "销售出库" / "销售退货", or "采购入库" / "采购退货".
    QString documentType() const;
    QString returnType() const;

    // Empties `tempygb` and fills it again, all in one transaction (throws DbError;
    // nothing is changed then). Returns the number of documents listed.
    int Rebuild() const;
    // The list, every document when the filter is empty.
    static QueryStatement List(const SearchFilter& filter = {});
    // The saved lines of a listed document (djid, spmc, xhgg, ys, dw, cd, the
    // price, sl, zje, ch); another computer's unsaved lines under the same number
    // are not the document's.
    QueryStatement Lines(const QString& number, const QString& type) const;

    struct Reprint {
        QString templateName;
        DocumentReprint::Memos memos;
    };
    // The document's template and memos; the total in capitals is the sum of its
    // lines. A sale's kind (Meo_xslx) is left empty on this list's reprint.
    Reprint ReprintOf(const QString& number, const QString& type) const;

private:
    Side side_;
};
