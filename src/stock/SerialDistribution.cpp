/*
 * Builds and opens the serial distribution query. Statement turns each filled search field into an
 * and-joined condition, then adds the serial and the date range. Open runs the result on a query
 * for a grid.
 */
#include "SerialDistribution.h"
#include "SearchFilter.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "yldata.h"

QString SerialDistribution::Statement(const SerialSearch& s, QVariantList* params)
{
    SearchFilter f;
    const QPair<const char*, QString> fields[] = {
        {"spmc", s.spmc}, {"cd", s.cd}, {"xhgg", s.xhgg}, {"ys", s.ys}, {"ck", s.ck}, {"ghs", s.ghs},
    };
    // A field holding only blanks adds no condition. All six fields follow the same exact or
    // partial choice.
    for (const auto& [column, text] : fields) {
        const QString t = TrimBlanks(text);
        if (!t.isEmpty())
            f.match(QLatin1String(column), t, s.exact);
    }
    // A serial is found by the rule of the same serial, however case and width
    // came out of the scanner; invisible characters alone are no serial.
    if (!SerialKey(s.ch).isEmpty()) {
        const QString ch = QStringLiteral("ch");
        if (s.exact)
            f.raw(StockTables::SerialCondition(ch), StockTables::SerialValues(s.ch));
        else
            f.raw(StockTables::SerialPartCondition(ch), StockTables::SerialPartValues(s.ch));
    }
    if (s.dateRange)
        f.between(QStringLiteral("rq"), DateText(s.from), DateText(s.to));
    // params may be null when only the text is wanted. The bound values are then dropped.
    if (params)
        *params = f.params();
    return f.appendTo(QStringLiteral("select spmc, xhgg, ys, cd, rq, ch, ck, ghs from spch"));
}

void SerialDistribution::Open(TADOQuery* q, const SerialSearch& search)
{
    QVariantList params;
    const QString sql = Statement(search, &params);
    // The query is closed before its text is replaced.
    q->Close();
    q->setSQL(sql, params);
    q->OpenForGrid();
}
