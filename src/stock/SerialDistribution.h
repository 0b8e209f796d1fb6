#pragma once
// 手机串号分布: where the phones in stock lie, one row per serial number with its
// goods, stock-in date, warehouse and supplier. The search joins every filled
// field with "and", each matched as the one choice says: any part of the column
// (模糊查询, literally: a typed % or _ is that character) or the whole column
// (精确查询, without regard to the case of letters, as serials are compared);
// the stock-in date range takes both end days.
#include <QDate>
#include <QString>
#include <QVariantList>

class TADOQuery;

struct SerialSearch {
    QString spmc, cd, xhgg, ys, ck, ghs, ch;
    bool exact = false;
    bool dateRange = false;
    QDate from, to;
};

namespace SerialDistribution {
// The statement and its values (nothing filled: every serial in stock).
QString Statement(const SerialSearch& search, QVariantList* params);
void Open(TADOQuery* q, const SerialSearch& search = {});
}
