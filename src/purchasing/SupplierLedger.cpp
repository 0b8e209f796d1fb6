/*
 * Works out how a stock-in is paid and records it for the supplier. Derive turns the chosen mode,
 * any partial amount and the total into the amounts due, paid and outstanding. AddPaymentRecord
 * writes one payment row. AddPayable adds the three amounts to the supplier's running payable,
 * creating that row with contact details when it does not yet exist.
 */
#include "SupplierLedger.h"
#include "Sql.h"

namespace {
// Null strings become empty strings, so the inserted columns get empty text rather than NULL.
QString nn(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
}

StockInPayment StockInPayment::Derive(const QString& chosenMode, Money partial, Money total)
{
    StockInPayment p;
    p.due = total;
    // A positive partial amount overrides the chosen mode: total 100 with partial 30 gives on
    // account, paid 30, outstanding 70; with partial 120 it gives in full, paid 100, outstanding
    // 0.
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

void AddPayable(const QString& supplier, Money due, Money paid, Money outstanding)
{
    // Adds to the existing totals, rounded to four places, instead of overwriting them.
    QSqlQuery q = Sql::exec(QStringLiteral("update ghsyfyt set yfje = round(yfje + ?, 4), yf = round(yf + ?, 4), "
                                           "wfje = round(wfje + ?, 4) where ghs = ?"),
                            {due.toVariant(), paid.toVariant(), outstanding.toVariant(), nn(supplier)});
    // If no row for the supplier was updated, one is inserted, taking contact, phone and bank
    // account from ghsxx by supplier name, or '' when none is found.
    if (Sql::affected(q) > 0)
        return;
    Sql::exec(QStringLiteral(
        "insert into ghsyfyt (ghs, lxr, dh, yhzh, yfje, yf, wfje) values (?, "
        "coalesce((select lxr from ghsxx where ghsmc = ?), ''), coalesce((select dh from ghsxx where ghsmc = ?), ''), "
        "coalesce((select yhzh from ghsxx where ghsmc = ?), ''), ?, ?, ?)"),
        {nn(supplier), nn(supplier), nn(supplier), nn(supplier), due.toVariant(), paid.toVariant(),
         outstanding.toVariant()});
}
}
