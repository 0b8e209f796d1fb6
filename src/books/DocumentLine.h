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
    // keeps it (a sale takes goods of any supplier in the warehouse), or the one
    // whose stock row a saved stocktaking line went to; empty otherwise.
    QString supplier = {};
    // Lines that count rather than move (a stocktaking): the quantity the books
    // held when the line was counted; sl is the count, sl − booked the difference.
    qint64 booked = 0;

    qint64 difference() const { return sl - booked; }

    // From DocumentKind::lineSelectList(): "ID, spmc, xhgg, ys, dw, cd, <price>, sl,
    // zje, ch, <booked>, <supplier>".
    static DocumentLine FromRow(const QVariantList& r)
    {
        DocumentLine l;
        l.id = r[0].toLongLong();
        l.goods = {r[1].toString(), r[2].toString(), r[3].toString()};
        l.dw = r[4].toString();
        l.cd = r[5].toString();
        l.jhj = Money::fromVariant(r[6]);
        l.sl = r[7].toLongLong();
        l.zje = Money::fromVariant(r[8]);
        l.ch = r[9].toString();
        if (r.size() > 11) {
            l.booked = r[10].toLongLong();
            l.supplier = r[11].toString();
        }
        return l;
    }
};
