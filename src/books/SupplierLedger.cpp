/*
 * Writes the supplier side of the books. It works out a stock-in's payment triple and inserts
 * payment, refund-due and refund records. It also folds a document's triple into the supplier's
 * running ledger row, updating that row or creating it on first use. Text values go through nn, so
 * a null string is written as an empty one.
 */
#include "SupplierLedger.h"
#include "Sql.h"

namespace {
QString nn(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
}

// A partial above zero decides the mode against the total: partial 30 of total 100 gives 挂帐, paid
// 30, outstanding 70. A partial of 100 or more gives 现付, with paid capped at the total. With no
// partial, only 挂帐 leaves paid at 0; any other chosen mode pays the total.
StockInPayment StockInPayment::Derive(const QString& chosenMode, Money partial, Money total)
{
    StockInPayment p;
    p.due = total;
    if (partial > Money()) {
        p.mode = partial >= total ? PayInFull : PayOnAccount;
        p.paid = partial >= total ? total : partial;
    } else if (chosenMode == PayOnAccount) {
        p.mode = PayOnAccount;
    } else {
        p.mode = PayInFull;
        p.paid = total;
    }
    p.outstanding = total - p.paid;
    return p;
}

namespace SupplierLedger {
void AddPaymentRecord(const SupplierPaymentRecord& r)
{
    Sql::exec(QStringLiteral("insert into ghsyfkinfo (fkid, fkrq, ghs, fkje, jsr, czy, bz, rkid) "
                             "values (?,?,?,?,?,?,?,?)"),
              {nn(r.fkid), nn(r.fkrq), nn(r.ghs), r.fkje.toVariant(), nn(r.jsr), nn(r.czy), nn(r.bz), nn(r.rkid)});
}

// The ledger keeps two triples per supplier; which one a document moves is one
// of these fixed column sets, never text from outside.
struct LedgerTriple {
    const char* due;
    const char* settled;
    const char* outstanding;
};

void addToLedger(const LedgerTriple& t, const QString& supplier, Money due, Money settled, Money outstanding)
{
    const QString d = QLatin1String(t.due), s = QLatin1String(t.settled), o = QLatin1String(t.outstanding);
    // Each column is increased and rounded to four decimals in the database; the column names come
    // only from the fixed sets that AddPayable and AddRefundDue pass.
    QSqlQuery q = Sql::exec(QStringLiteral("update ghsyfyt set %1 = round(%1 + ?, 4), %2 = round(%2 + ?, 4), "
                                           "%3 = round(%3 + ?, 4) where ghs = ?")
                                .arg(d, s, o),
                            {due.toVariant(), settled.toVariant(), outstanding.toVariant(), nn(supplier)});
    // A supplier without a ledger row matches nothing here and falls through to the insert. The
    // insert looks up the contact person, telephone and bank account in ghsxx, each empty when
    // missing.
    if (Sql::affected(q) > 0)
        return;
    Sql::exec(QStringLiteral(
        "insert into ghsyfyt (ghs, lxr, dh, yhzh, %1, %2, %3) values (?, "
        "coalesce((select lxr from ghsxx where ghsmc = ?), ''), coalesce((select dh from ghsxx where ghsmc = ?), ''), "
        "coalesce((select yhzh from ghsxx where ghsmc = ?), ''), ?, ?, ?)")
                  .arg(d, s, o),
              {nn(supplier), nn(supplier), nn(supplier), nn(supplier), due.toVariant(), settled.toVariant(),
               outstanding.toVariant()});
}

void AddPayable(const QString& supplier, Money due, Money paid, Money outstanding)
{
    addToLedger({"yfje", "yf", "wfje"}, supplier, due, paid, outstanding);
}

void AddRefundDue(const QString& supplier, Money due, Money refunded, Money outstanding)
{
    addToLedger({"ytje", "yt", "wtje"}, supplier, due, refunded, outstanding);
}

void AddRefundDocument(const SupplierRefundDocument& d)
{
    Sql::exec(QStringLiteral("insert into ghsytk (djlx, djid, kdrq, ghs, tkfs, ytje, yt, wtje, jsr, bz, czy) "
                             "values (?,?,?,?,?,?,?,?,?,?,?)"),
              {nn(d.djlx), nn(d.djid), nn(d.kdrq), nn(d.ghs), nn(d.money.mode), d.money.due.toVariant(),
               d.money.paid.toVariant(), d.money.outstanding.toVariant(), nn(d.jsr), nn(d.bz), nn(d.czy)});
}

void AddRefundRecord(const SupplierRefundRecord& r)
{
    Sql::exec(QStringLiteral("insert into ghsytkinfo (tkid, tkrq, ghs, tkje, jsr, czy, bz, djid) "
                             "values (?,?,?,?,?,?,?,?)"),
              {nn(r.tkid), nn(r.tkrq), nn(r.ghs), r.tkje.toVariant(), nn(r.jsr), nn(r.czy), nn(r.bz), nn(r.djid)});
}
}
