/*
 * Keeps the criteria and an optional date range, and writes them as one SearchFilter whose columns
 * can be renamed for another table.
 */
#include "StatementSearch.h"
#include "TextUtil.h"

void StatementSearch::add(const QString& column, const QString& text, bool alwaysExact)
{
    criteria_.append({column, TrimBlanks(text), alwaysExact});
}

void StatementSearch::setDates(const QString& column, const QDate& from, const QDate& to)
{
    dateColumn_ = column;
    from_ = from;
    to_ = to;
}

bool StatementSearch::isBlank() const
{
    // Any call to setDates makes the search non-blank, whatever the dates are.
    if (!dateColumn_.isEmpty())
        return false;
    for (const Criterion& c : criteria_)
        if (!c.text.isEmpty())
            return false;
    return true;
}

SearchFilter StatementSearch::Condition(const QHash<QString, QString>& rename) const
{
    auto column = [&](const QString& c) { return rename.value(c, c); };
    SearchFilter f;
    if (isBlank()) {
        // A blank search still gives a condition: the first criterion's column, or spmc when there
        // are no criteria, containing the empty text.
        f.contains(column(criteria_.isEmpty() ? QStringLiteral("spmc") : criteria_.first().column), QString());
        return f;
    }
    for (const Criterion& c : criteria_)
        if (!c.text.isEmpty())
            f.match(column(c.column), c.text, exact || c.alwaysExact);
    if (!dateColumn_.isEmpty())
        f.between(column(dateColumn_), DateText(from_), DateText(to_));
    return f;
}
