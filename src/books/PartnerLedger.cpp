/*
 * Keeps one running ledger row per partner. Add and Subtract shift all three columns of a triple
 * by a document's money, and Settle moves an amount from outstanding to settled. Each of these is
 * one update keyed on the partner column. When no row matches, Add inserts one with contact
 * details copied from the master table, Settle falls back to Add, and Subtract throws DbError.
 */
#include "PartnerLedger.h"
#include "Sql.h"

PartnerLedger::PartnerLedger(const char* table, const char* column, const char* master, const char* masterName)
    : table_(QLatin1String(table)), column_(QLatin1String(column)), master_(QLatin1String(master)),
      masterName_(QLatin1String(masterName))
{
}

const PartnerLedger& PartnerLedger::Suppliers()
{
    static const PartnerLedger l("ghsyfyt", "ghs", "ghsxx", "ghsmc");
    return l;
}

const PartnerLedger& PartnerLedger::Customers()
{
    static const PartnerLedger l("khysyf", "kh", "khxx", "khmc");
    return l;
}

bool PartnerLedger::Known(const QString& partner) const
{
    return Sql::exists(QStringLiteral("select 1 from %1 where %2 = ?").arg(master_, masterName_), {Sql::text(partner)});
}

void PartnerLedger::Add(const LedgerTriple& t, const QString& partner, const DocumentMoney& m) const
{
    // The triple is one of the fixed column sets above, never text from outside.
    const QString d = QLatin1String(t.due), s = QLatin1String(t.settled), o = QLatin1String(t.outstanding);
    // Each column is rounded to four decimals in the same statement. Adding 100/30/70 to a row of
    // 200/50/150 gives 300/80/220.
    const int updated = Sql::run(QStringLiteral("update %1 set %2 = round(%2 + ?, 4), %3 = round(%3 + ?, 4), "
                                                "%4 = round(%4 + ?, 4) where %5 = ?")
                                     .arg(table_, d, s, o, column_),
                                 {m.due.toVariant(), m.paid.toVariant(), m.outstanding.toVariant(), Sql::text(partner)});
    // Every matching row took the money, so any positive count ends here.
    if (updated > 0)
        return;
    // Each contact column is a subquery on the master table. Coalesce gives empty text when the
    // partner has no master row, so the insert still goes through.
    const QString contact = QStringLiteral("coalesce((select %1 from ") + master_ + QStringLiteral(" where ") +
                            masterName_ + QStringLiteral(" = ?), '')");
    // The partner fills four placeholders: the row's name, then the three lookups. The other
    // direction's triple is not set by this insert.
    Sql::run(QStringLiteral("insert into %1 (%2, lxr, dh, yhzh, %3, %4, %5) values (?, ").arg(table_, column_, d, s, o) +
                 contact.arg(QStringLiteral("lxr")) + QStringLiteral(", ") + contact.arg(QStringLiteral("dh")) +
                 QStringLiteral(", ") + contact.arg(QStringLiteral("yhzh")) + QStringLiteral(", ?, ?, ?)"),
             {Sql::text(partner), Sql::text(partner), Sql::text(partner), Sql::text(partner), m.due.toVariant(), m.paid.toVariant(),
              m.outstanding.toVariant()});
}

void PartnerLedger::Subtract(const LedgerTriple& t, const QString& partner, const DocumentMoney& m) const
{
    const QString d = QLatin1String(t.due), s = QLatin1String(t.settled), o = QLatin1String(t.outstanding);
    // Mirrors Add with subtraction. Taking 100/30/70 off 300/80/220 gives back 200/50/150.
    const int updated = Sql::run(QStringLiteral("update %1 set %2 = round(%2 - ?, 4), %3 = round(%3 - ?, 4), "
                                                "%4 = round(%4 - ?, 4) where %5 = ?")
                                     .arg(table_, d, s, o, column_),
                                 {m.due.toVariant(), m.paid.toVariant(), m.outstanding.toVariant(), Sql::text(partner)});
    // A document always left its partner a ledger row; without one the books are already wrong.
    if (updated != 1)
        throw DbError(QStringLiteral("往来帐中没有【") + partner + QStringLiteral("】的记录！请检查。"));
}

void PartnerLedger::Settle(const LedgerTriple& t, const QString& partner, Money amount,
                           const DocumentMoney& document) const
{
    const QString s = QLatin1String(t.settled), o = QLatin1String(t.outstanding);
    // Settling 40 on a row of 300/80/220 gives 300/120/180, and due stays as it is.
    if (Sql::run(QStringLiteral("update %1 set %2 = round(%2 + ?, 4), %3 = round(%3 - ?, 4) where %4 = ?")
                     .arg(table_, s, o, column_),
                 {amount.toVariant(), amount.toVariant(), Sql::text(partner)}) > 0)
        return;
    // With no row, the document's money, given as it stands after the settlement, becomes the new
    // row, so amount is not applied a second time.
    Add(t, partner, document);
}
