/*
 * Derives what the shared steps need from a kind's plain data: line-table key columns through
 * UnsavedLines, the columns a save writes on a line, numbers through the numbering helpers,
 * whether a number is stored, and the select list DocumentLine::FromRow reads. The two static
 * builders give the standard header and saved-line columns of partner documents.
 */
#include "DocumentKind.h"
#include "DocumentNumbers.h"
#include "Sql.h"
#include "UnsavedLines.h"

// Both key columns come from the line table's UnsavedLines entry, not from the header's key.
QString DocumentKind::lineKeyColumn() const { return UnsavedLines(lines).keyColumn(); }
QString DocumentKind::savedKeyColumn() const { return UnsavedLines(lines).bakColumn(); }

// The date the save writes on a line doubles as its saved mark; a kind whose saved-line columns
// have no Date gets an empty stamp, and a deletion then takes every line under the number.
QString DocumentKind::savedStampColumn() const { return savedLineColumn(DocumentField::Date); }

QString DocumentKind::savedLineColumn(DocumentField field) const
{
    for (const DocumentColumn& c : savedLineColumns)
        if (c.field == field)
            return c.name;
    return {};
}

QString DocumentKind::proposedNumber(const QDate& date) const { return NextDocumentNumber(prefix, header, key, date); }

QString DocumentKind::proposedRecordNumber(const QDate& date) const
{
    // A kind without money records gets an empty number instead of a call through a null records.
    return records ? NextDocumentNumber(records->prefix(), records->table(), records->key(), date) : QString();
}

QString DocumentKind::raisedNumber(const QString& number) const { return RaisedDocumentNumber(prefix, number); }

bool DocumentKind::isStored(const QString& number) const
{
    return Sql::exists(QStringLiteral("select 1 from %1 where %2 = ?").arg(header, key), {Sql::text(number)});
}

QList<LineColumn> DocumentKind::lineTableColumns() const
{
    // Declared columns replace the goods-line layout entirely; the goods layout leaves out origin,
    // serials and supplier where the kind's column name is empty.
    if (!lineColumns.isEmpty())
        return lineColumns;
    QList<LineColumn> out{{QStringLiteral("dw"), LineField::Unit}};
    if (!origin.isEmpty())
        out << LineColumn{origin, LineField::Origin};
    out << LineColumn{price, LineField::Price} << LineColumn{QStringLiteral("sl"), LineField::Quantity}
        << LineColumn{QStringLiteral("zje"), LineField::Amount};
    if (!serials.isEmpty())
        out << LineColumn{serials, LineField::Serials};
    if (!lineSupplier.isEmpty())
        out << LineColumn{lineSupplier, LineField::Supplier};
    return out;
}

QString DocumentKind::lineSelectList() const
{
    const QList<LineColumn> columns = lineTableColumns();
    // Fills each FromRow position with the kind's column for that field, or with a literal ('' or
    // 0) so the positions never shift; a goods line has no Booked column and selects 0 there.
    auto column = [&](LineField f, const char* none) {
        for (const LineColumn& c : columns)
            if (c.field == f)
                return c.name;
        return QString::fromLatin1(none);
    };
    QStringList out{QStringLiteral("ID"), QStringLiteral("spmc"), QStringLiteral("xhgg"), QStringLiteral("ys")};
    out << column(LineField::Unit, "''") << column(LineField::Origin, "''") << column(LineField::Price, "0")
        << column(LineField::Quantity, "0") << column(LineField::Amount, "0") << column(LineField::Serials, "''")
        << column(LineField::Booked, "0") << column(LineField::Supplier, "''");
    return out.join(QStringLiteral(", "));
}

QList<DocumentColumn> DocumentKind::PartnerHeader(const QString& key, const QString& partner, const QString& warehouse,
                                                  const QString& date, const QString& mode, const LedgerTriple& t)
{
    using F = DocumentField;
    return {{key, F::Number},
            {partner, F::Partner},
            {warehouse, F::Warehouse},
            {date, F::Date},
            {mode, F::Mode},
            {QStringLiteral("jsr"), F::Handler},
            {QStringLiteral("bz"), F::Note},
            {QStringLiteral("czy"), F::Operator},
            {QLatin1String(t.due), F::Due},
            {QLatin1String(t.settled), F::Paid},
            {QLatin1String(t.outstanding), F::Outstanding}};
}

QList<DocumentColumn> DocumentKind::SavedLine(const QString& key, const QString& date, const QString& warehouse,
                                              const QString& partner)
{
    using F = DocumentField;
    return {{key, F::Number},
            {key + QStringLiteral("_bak"), F::SavedKey},
            {date, F::Date},
            {QStringLiteral("jsr"), F::Handler},
            {QStringLiteral("czy"), F::Operator},
            {warehouse, F::Warehouse},
            {partner, F::Partner}};
}
