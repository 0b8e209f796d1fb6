#pragma once
// One goods line of a document: a row of its line table (`rkinfo`, `thinfo`, …),
// unsaved while `<key>_bak` is the proposed number + computer name.
#include "GoodsKey.h"
#include "Money.h"
#include <QString>
#include <QVariantList>

struct DocumentLine {
    qint64 id = 0;            // the line table's ID
    GoodsKey goods;
    QString dw, cd;
    Money jhj;                // unit price: the line table's price column (`jhj` of a stock-in, `dj` of a return)
    qint64 sl = 0;
    Money zje;                // line amount
    QString ch;               // serials, CR LF between them
    // The supplier of the stock row the line's goods come from, where the line
    // keeps it (a sale takes goods of any supplier in the warehouse); empty otherwise.
    QString supplier = {};

    // From "select ID, spmc, xhgg, ys, dw, cd, <price>, sl, zje, ch[, <supplier>]".
    static DocumentLine FromRow(const QVariantList& r)
    {
        return {r[0].toLongLong(),      {r[1].toString(), r[2].toString(), r[3].toString()},
                r[4].toString(),        r[5].toString(),
                Money::fromVariant(r[6]), r[7].toLongLong(),
                Money::fromVariant(r[8]), r[9].toString(),
                r.size() > 10 ? r[10].toString() : QString()};
    }
};
