/*
 * Collects criteria in the order they are added and turns them into one SearchFilter. The exact
 * flag affects only ByMode entries, and a date entry counts only when ticked.
 */
#include "SearchCriteria.h"
#include "StockTables.h"
#include "TextUtil.h"

void SearchCriteria::text(const QString& column, const QString& value, Match match)
{
    Entry e;
    e.column = column;
    // Trimming here stores a value of blanks as empty, so the build skips it.
    e.value = TrimBlanks(value);
    e.match = match;
    entries_ << e;
}

void SearchCriteria::dates(const QString& column, bool ticked, const QDate& from, const QDate& to)
{
    Entry e;
    e.column = column;
    e.isDate = true;
    e.ticked = ticked;
    e.from = from;
    e.to = to;
    entries_ << e;
}

SearchFilter SearchCriteria::BuildSearchCondition(bool exact) const
{
    SearchFilter f;
    for (const Entry& e : entries_) {
        if (e.isDate) {
            if (e.ticked)
                f.between(e.column, DateText(e.from), DateText(e.to));
            continue;
        }
        if (e.value.isEmpty())
            continue;
        switch (e.match) {
        case ByMode: f.match(e.column, e.value, exact); break;
        case AlwaysContains: f.contains(e.column, e.value); break;
        case AlwaysExact: f.equals(e.column, e.value); break;
        case SerialPart:
            // A serial part gets the condition and the values that StockTables writes for it, not
            // a plain column match.
            f.raw(StockTables::SerialPartCondition(e.column), StockTables::SerialPartValues(e.value));
            break;
        }
    }
    return f;
}
