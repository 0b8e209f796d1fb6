#pragma once
// The history of one goods item in the goods journal as the line dialogs show it
// (该商品进货记录, 该商品销售记录): its purchases and purchase returns, or its sales
// and sales returns. Returns carry negative quantities and amounts, so sums are
// net. A typed partner narrows the rows: suppliers whose name contains the text,
// or the customer of that name.
#include "BoundSql.h"
#include "GoodsKey.h"
#include <QString>
#include <QStringList>

class GoodsHistory {
public:
    static const GoodsHistory& Purchases();   // rk, tk by supplier (ghs contains the text)
    static const GoodsHistory& Sales();       // xs, ts by customer (kh is the text)

    // The journal rows of the goods item in journal order; a blank partner lists them all.
    BoundSql Of(const GoodsKey& goods, const QString& partner = {}) const;
    bool Exists(const GoodsKey& goods) const;

private:
    GoodsHistory(QStringList marks, const char* partnerColumn, bool partnerContains);
    QStringList marks_;
    QString partnerColumn_;
    bool partnerContains_;
};
