/*
 * Inserts and deletes rows of four money-record tables that share one shape but name their key,
 * date, amount and document columns differently. Each static instance fixes those names and a
 * partner ledger, which supplies the partner column.
 */
#include "MoneyRecords.h"
#include "Sql.h"

MoneyRecords::MoneyRecords(const char* table, const char* key, const char* prefix, const char* date,
                           const char* amount, const char* document, const PartnerLedger& partner)
    : table_(QLatin1String(table)), key_(QLatin1String(key)), prefix_(QLatin1String(prefix)),
      date_(QLatin1String(date)), amount_(QLatin1String(amount)), document_(QLatin1String(document)), partner_(partner)
{
}

const MoneyRecords& MoneyRecords::SupplierPayments()
{
    // The prefix is only handed out through prefix(). Add stores the record's number as it is
    // given.
    static const MoneyRecords r("ghsyfkinfo", "fkid", "FK", "fkrq", "fkje", "rkid", PartnerLedger::Suppliers());
    return r;
}

const MoneyRecords& MoneyRecords::SupplierRefunds()
{
    static const MoneyRecords r("ghsytkinfo", "tkid", "TK", "tkrq", "tkje", "djid", PartnerLedger::Suppliers());
    return r;
}

const MoneyRecords& MoneyRecords::CustomerReceipts()
{
    static const MoneyRecords r("khyskinfo", "skid", "SK", "skrq", "skje", "xsid", PartnerLedger::Customers());
    return r;
}

const MoneyRecords& MoneyRecords::CustomerPayments()
{
    static const MoneyRecords r("khyfkinfo", "fkid", "FK", "fkrq", "fkje", "djid", PartnerLedger::Customers());
    return r;
}

void MoneyRecords::Add(const MoneyRecord& r) const
{
    // Only column names from the fixed strings are spliced in, and the values follow the column
    // list in order.
    Sql::run(QStringLiteral("insert into %1 (%2, %3, %4, %5, jsr, czy, bz, %6) values (?,?,?,?,?,?,?,?)")
                 .arg(table_, key_, date_, partner_.column(), amount_, document_),
             {Sql::text(r.number), Sql::text(r.date), Sql::text(r.partner), r.amount.toVariant(), Sql::text(r.handler), Sql::text(r.op), Sql::text(r.note),
              Sql::text(r.document)});
}

int MoneyRecords::RemoveOf(const QString& document) const
{
    // Deletes every record of the document, so a document paid in several instalments loses them
    // all.
    return Sql::run(QStringLiteral("delete from %1 where %2 = ?").arg(table_, document_), {Sql::text(document)});
}
