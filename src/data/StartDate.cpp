/*
 * Reads and stamps baseset.StartDate, and only when the sprkinfo table has at least one row. The
 * stored text is trimmed before it is parsed.
 */
#include "StartDate.h"
#include "BaseSet.h"
#include "Clock.h"
#include "Sql.h"
#include "TextUtil.h"

bool StockHasRows()
{
    return Sql::count(QStringLiteral("select count(*) as kc_Sum from sprkinfo")) > 0;
}

bool CheckStartDate(QString* storedText)
{
    if (!StockHasRows())
        return true;
    const QString stored = BaseSet::text(QStringLiteral("StartDate"));
    if (storedText)
        *storedText = stored;
    const QDate start = DateFromText(stored.trimmed());
    // An empty or unreadable date is replaced with today and the check passes; a stored date one
    // day after today gives false below.
    if (!start.isValid()) {
        BaseSet::setValue(QStringLiteral("StartDate"), DateText(Clock::today()));
        return true;
    }
    return Clock::today() >= start;
}

void StampStartDate()
{
    if (!StockHasRows())
        return;
    if (DateFromText(BaseSet::text(QStringLiteral("StartDate")).trimmed()).isValid())
        return;
    BaseSet::setValue(QStringLiteral("StartDate"), DateText(Clock::today()));
}
