#include "DocumentKind.h"
#include "UnsavedLines.h"

QString DocumentKind::lineKeyColumn() const { return UnsavedLines(lines).keyColumn(); }
QString DocumentKind::savedKeyColumn() const { return UnsavedLines(lines).bakColumn(); }

QString DocumentKind::savedStampColumn() const
{
    for (const DocumentColumn& c : savedLineColumns)
        if (c.field == DocumentField::Date)
            return c.name;
    return {};
}

QString DocumentKind::lineSelectList() const
{
    const QString none = QStringLiteral("''");
    // Lines that keep their stock's supplier read it with the rest.
    return QStringLiteral("ID, spmc, xhgg, ys, dw, %1, %2, sl, zje, %3%4")
        .arg(origin.isEmpty() ? none : origin, price, serials.isEmpty() ? none : serials,
             lineSupplier.isEmpty() ? QString() : QStringLiteral(", ") + lineSupplier);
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

QList<DocumentColumn> DocumentKind::PartnerMemos(const QString& partner, const QString& warehouse,
                                                 const QString& number, const QString& mode, const LedgerTriple& t)
{
    using F = DocumentField;
    const QString m = QStringLiteral("Meo_");
    return {{m + QStringLiteral("Name"), F::Company},
            {m + partner, F::Partner},
            {m + warehouse, F::Warehouse},
            {m + number, F::Number},
            {m + QStringLiteral("Hj"), F::TotalInCapitals},
            {m + QStringLiteral("Bz"), F::Note},
            {m + QStringLiteral("jsr"), F::Handler},
            {m + QStringLiteral("czy"), F::Operator},
            {m + mode, F::Mode},
            {m + QLatin1String(t.due), F::Due},
            {m + QLatin1String(t.settled), F::Paid},
            {m + QLatin1String(t.outstanding), F::Outstanding}};
}
