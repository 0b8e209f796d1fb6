/*
 * Edits the draft lines of a document in one line table: it changes a line's price, quantity and
 * serials, removes a line, sums quantities and amounts, and keeps extra column values on lines.
 * Each draft statement is narrowed by the table's draft condition, bound to number plus computer
 * name, so a computer touches only its own unsaved lines; an empty computer name means this
 * computer.
 */
#include "DocumentLineEdits.h"
#include "DocumentKind.h"
#include "DocumentMoney.h"
#include "ComputerName.h"
#include "Sql.h"
#include <QSqlQuery>

DocumentLineEdits::DocumentLineEdits(const QString& lineTable, const QString& priceColumn)
    : lines_(lineTable), price_(priceColumn)
{
}

DocumentLineEdits::DocumentLineEdits(const DocumentKind& kind) : DocumentLineEdits(kind.lines, kind.price) {}

QString DocumentLineEdits::bakKey(const QString& number, const QString& computerName) const
{
    return UnsavedLines::Key(number, computerName.isEmpty() ? ReadComputerName() : computerName);
}

void DocumentLineEdits::update(const QString& number, qint64 id, Money price, qint64 quantity,
                               const QString& serialText, const QString& computerName,
                               std::optional<Money> made) const
{
    const QString where = QStringLiteral(" where ID = ? and ") + lines_.draftCondition();
    // A line table without a price column keeps only quantity and serials; its amount is left as
    // stored.
    if (price_.isEmpty()) {
        Sql::exec(QStringLiteral("update ") + lines_.table() + QStringLiteral(" set sl = ?, ch = ?") + where,
                  {quantity, Sql::text(serialText), id, bakKey(number, computerName)});
        return;
    }
    const QString key = bakKey(number, computerName);
    // The line's stored price, quantity and amount are read first, so EditedLineAmount can derive
    // the new amount from them, the new price and quantity, and the optional made amount.
    const QVariantList was = Sql::row(QStringLiteral("select ") + price_ + QStringLiteral(", sl, zje from ") +
                                          lines_.table() + where,
                                      {id, key});
    const Money amount = EditedLineAmount(was, price, quantity, made);
    Sql::exec(QStringLiteral("update ") + lines_.table() + QStringLiteral(" set ") + price_ +
                  QStringLiteral(" = ?, sl = ?, zje = ?, ch = ?") + where,
              {price.toVariant(), quantity, amount.toVariant(), Sql::text(serialText), id, key});
}

void DocumentLineEdits::remove(const QString& number, qint64 id, const QString& computerName) const
{
    Sql::exec(QStringLiteral("delete from ") + lines_.table() + QStringLiteral(" where ID = ? and ") +
                  lines_.draftCondition(),
              {id, bakKey(number, computerName)});
}

qint64 DocumentLineEdits::goodsQuantity(const GoodsKey& goods, const QString& number, const QString& computerName,
                                        const QList<QPair<QString, QString>>& keptEquals) const
{
    // The kept columns are this program's own names; their values are bound.
    QString kept;
    QVariantList params{Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys), bakKey(number, computerName)};
    // Each kept column adds an equality, so only lines keeping the same values count; with none,
    // every draft line of the goods counts.
    for (const auto& [column, value] : keptEquals) {
        kept += QStringLiteral(" and ") + column + QStringLiteral(" = ?");
        params << Sql::text(value);
    }
    // coalesce gives 0 rather than null when no draft line of the goods exists.
    return Sql::scalar(QStringLiteral("select coalesce(sum(sl), 0) from ") + lines_.table() +
                           QStringLiteral(" where spmc = ? and xhgg = ? and ys = ? and ") +
                           lines_.draftCondition() + kept,
                       params)
        .toLongLong();
}

Money DocumentLineEdits::total(const QString& number, qint64 leaveOut, const QString& computerName) const
{
    // Without a price column the lines carry no amount, so the total is zero.
    if (price_.isEmpty())
        return Money();
    // Sums every draft line except leaveOut, so an edited line can be measured against the others;
    // an ID that matches no line leaves none out.
    QSqlQuery q = Sql::exec(QStringLiteral("select zje from ") + lines_.table() + QStringLiteral(" where ") +
                                lines_.draftCondition() + QStringLiteral(" and ID <> ?"),
                            {bakKey(number, computerName), leaveOut});
    Money t;
    while (q.next())
        t += Money::fromVariant(q.value(0));
    return t;
}

bool DocumentLineEdits::AmountFits(Money price, qint64 quantity, Money otherLines)
{
    // The line amount and its sum with the other lines are computed only to see whether Money
    // overflows; the result is dropped.
    try {
        (void)(otherLines + LineAmount(price, quantity));
        return true;
    } catch (const MoneyOverflow&) {
        return false;
    }
}

void DocumentLineEdits::keep(qint64 id, const QList<QPair<QString, QString>>& columnValues) const
{
    if (columnValues.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (const auto& [column, value] : columnValues) {
        sets << column + QStringLiteral(" = ?");
        params << Sql::text(value);
    }
    params << id;
    // Narrowed by ID alone, unlike the draft statements, so it writes whichever line has that ID.
    Sql::exec(QStringLiteral("update ") + lines_.table() + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where ID = ?"),
              params);
}

QStringList DocumentLineEdits::kept(const QString& number, const QStringList& columns,
                                    const QString& computerName) const
{
    // One empty string per column, so the result lines up with columns even when no line keeps any
    // value.
    QStringList out;
    for (qsizetype i = 0; i < columns.size(); ++i)
        out << QString();
    if (columns.isEmpty())
        return out;
    // The first line that keeps any of them; all lines of one document keep the same.
    QStringList any;
    for (const QString& c : columns)
        any << c + QStringLiteral(" <> ''");
    // Takes the lowest-ID draft line with at least one of the columns non-empty; columns that line
    // leaves empty come back as empty strings.
    QSqlQuery q = Sql::exec(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                                lines_.table() + QStringLiteral(" where ") + lines_.draftCondition() +
                                QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) +
                                QStringLiteral(") order by ID limit 1"),
                            {bakKey(number, computerName)});
    if (q.next())
        for (qsizetype i = 0; i < columns.size(); ++i)
            out[i] = q.value(int(i)).toString();
    return out;
}
