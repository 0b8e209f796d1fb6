#pragma once
// One goods line as the document line tables and the scratch candidates hold
// it: the goods, price, quantity, amount and serials.
#include "GoodsKey.h"
#include "Money.h"
#include <QString>

struct GoodsLine {
    qint64 id = 0;        // the row's ID
    GoodsKey goods;
    QString dw, cd;
    Money price;          // the line's unit price (rkinfo.jhj, thinfo.dj, templssp.jhj, …)
    qint64 sl = 0;
    Money zje;            // price × quantity
    QString ch;           // serials, CR LF between them
    QString ck, jsr, djh; // what the sales and sales-return candidates keep with a line
    qint64 xsjlid = 0;    // a sales-return candidate: the sales record (xsjl.ID) it comes from
};
