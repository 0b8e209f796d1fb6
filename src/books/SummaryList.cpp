/*
 * Gives one object per partner side for the price-protection and rebate list. Each object holds a
 * fixed table, partner column, mode column and money triple columns. Add, Read and Remove build
 * their statements from those names, with the document number (djid) as the key. The two sides are
 * function-local statics, built once on first use.
 */
#include "SummaryList.h"
#include "Sql.h"

SummaryList::SummaryList(const char* table, const char* partner, const char* mode, const LedgerTriple& triple)
    : table_(QLatin1String(table)), partner_(QLatin1String(partner)), mode_(QLatin1String(mode)), triple_(triple)
{
}

const SummaryList& SummaryList::Suppliers()
{
    static const SummaryList l("ghsjbfldtemp", "ghsmc", "tkfs", LedgerTriples::RefundDue);
    return l;
}

const SummaryList& SummaryList::Customers()
{
    static const SummaryList l("khjbfldtemp", "khmc", "fkfs", LedgerTriples::Payable);
    return l;
}

void SummaryList::Add(const SummaryRow& r) const
{
    // Column names are spliced in from the fixed names the object holds; only the row's values are
    // bound, in the column order of the insert.
    Sql::run(QStringLiteral("insert into %1 (djid, kdrq, %2, %3, djlx, jsr, bz, czy, %4, %5, %6) "
                            "values (?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(table_, partner_, mode_, QLatin1String(triple_.due), QLatin1String(triple_.settled),
                      QLatin1String(triple_.outstanding)),
             {Sql::text(r.number), Sql::text(r.date), Sql::text(r.partner), Sql::text(r.money.mode), Sql::text(r.type),
              Sql::text(r.handler), Sql::text(r.note), Sql::text(r.op), r.money.due.toVariant(),
              r.money.paid.toVariant(), r.money.outstanding.toVariant()});
}

std::optional<DocumentMoney> SummaryList::Read(const QString& number) const
{
    const QVariantList row = Sql::row(QStringLiteral("select %1, %2, %3, %4 from %5 where djid = ?")
                                          .arg(mode_, QLatin1String(triple_.due), QLatin1String(triple_.settled),
                                               QLatin1String(triple_.outstanding), table_),
                                      {Sql::text(number)});
    // No row for that number gives nullopt; otherwise the columns come back as mode, due, settled
    // and outstanding, the order of the select.
    if (row.isEmpty())
        return std::nullopt;
    return DocumentMoney{row[0].toString(), Money::fromVariant(row[1]), Money::fromVariant(row[2]),
                         Money::fromVariant(row[3])};
}

int SummaryList::Remove(const QString& number) const
{
    return Sql::run(QStringLiteral("delete from %1 where djid = ?").arg(table_), {Sql::text(number)});
}
