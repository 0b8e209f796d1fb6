#pragma once
// One goods line of a document: a row of its line table (`rkinfo`, `thinfo`, …),
// unsaved while `<key>_bak` is the proposed number + computer name.
#include "GoodsKey.h"
#include "Money.h"
#include <QString>

struct DocumentLine {
    qint64 id = 0;            // the line table's ID
    GoodsKey goods;
    QString dw, cd;
    Money jhj;                // unit price: the line table's price column (`jhj` of a stock-in, `dj` of a return)
    qint64 sl = 0;
    Money zje;                // line amount
    QString ch;               // serials, CR LF between them
};
