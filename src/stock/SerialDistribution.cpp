#include "SerialDistribution.h"
#include "SearchFilter.h"
#include "TextUtil.h"
#include "yldata.h"

QString SerialDistribution::Statement(const SerialSearch& s, QVariantList* params)
{
    SearchFilter f;
    const QPair<const char*, QString> fields[] = {
        {"spmc", s.spmc}, {"cd", s.cd}, {"xhgg", s.xhgg}, {"ys", s.ys}, {"ck", s.ck}, {"ghs", s.ghs}, {"ch", s.ch},
    };
    for (const auto& [column, text] : fields) {
        const QString t = TrimBlanks(text);
        if (!t.isEmpty())
            f.match(QLatin1String(column), t, s.exact);
    }
    if (s.dateRange)
        f.between(QStringLiteral("rq"), DateText(s.from), DateText(s.to));
    if (params)
        *params = f.params();
    return f.appendTo(QStringLiteral("select spmc, xhgg, ys, cd, rq, ch, ck, ghs from spch"));
}

void SerialDistribution::Open(TADOQuery* q, const SerialSearch& search)
{
    QVariantList params;
    const QString sql = Statement(search, &params);
    q->Close();
    q->setSQL(sql, params);
    q->OpenForGrid();
}
