/*
 * Builds the memos of a printed partner document: each pairs a report-template memo name, "Meo_"
 * plus a fixed name or a passed column name, with the document field whose value it shows.
 */
#include "DocumentForm.h"

QList<DocumentColumn> DocumentForm::PartnerMemos(const QString& partner, const QString& warehouse,
                                                 const QString& number, const QString& mode, const LedgerTriple& t)
{
    using F = DocumentField;
    const QString m = QStringLiteral("Meo_");
    // Partner, warehouse, number, mode and the triple use the caller's column names, so their memo
    // is "Meo_" plus that column.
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
