/*
 * Writes and deletes rows of the two due-document tables. Each of the two static instances fixes a
 * table, its mode column, a ledger triple and the partner ledger whose name column it reuses.
 */
#include "DueDocuments.h"
#include "Sql.h"

DueDocuments::DueDocuments(const char* table, const char* mode, const LedgerTriple& triple,
                           const PartnerLedger& partner)
    : table_(QLatin1String(table)), mode_(QLatin1String(mode)), triple_(triple), partner_(partner)
{
}

const DueDocuments& DueDocuments::SupplierRefundsDue()
{
    // Suppliers() runs first as an argument, so the ledger referred to here is a static built
    // earlier, and it outlives this one.
    static const DueDocuments d("ghsytk", "tkfs", LedgerTriples::RefundDue, PartnerLedger::Suppliers());
    return d;
}

const DueDocuments& DueDocuments::CustomerPayables()
{
    static const DueDocuments d("khyfk", "fkfs", LedgerTriples::Payable, PartnerLedger::Customers());
    return d;
}

void DueDocuments::Add(const DueDocument& d) const
{
    // Only the fixed column names are spliced in. The money's due, paid and outstanding fill the
    // triple's due, settled and outstanding columns in that order.
    Sql::run(QStringLiteral("insert into %1 (djlx, djid, kdrq, %2, %3, %4, %5, %6, jsr, bz, czy) "
                            "values (?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(table_, partner_.column(), mode_, QLatin1String(triple_.due), QLatin1String(triple_.settled),
                      QLatin1String(triple_.outstanding)),
             {Sql::text(d.type), Sql::text(d.number), Sql::text(d.date), Sql::text(d.partner), Sql::text(d.money.mode), d.money.due.toVariant(),
              d.money.paid.toVariant(), d.money.outstanding.toVariant(), Sql::text(d.handler), Sql::text(d.note), Sql::text(d.op)});
}

int DueDocuments::Remove(const QString& type, const QString& number) const
{
    return Sql::run(QStringLiteral("delete from %1 where djid = ? and djlx = ?").arg(table_), {Sql::text(number), Sql::text(type)});
}
