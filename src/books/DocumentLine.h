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
    // Lines that count rather than move (a stocktaking): the quantity the books
    // held when the line was counted; sl is the count, sl − booked the difference.
    qint64 booked = 0;
    // The supplier whose stock row a saved line went to (a stocktaking's posting).
    QString supplier = {};

    qint64 difference() const { return sl - booked; }

    // From DocumentKind::lineSelect(): "ID, spmc, xhgg, ys, dw, cd, <price>, sl, zje, ch",
    // and for kinds that have them the book quantity and the supplier.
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
