#pragma once
// What the shop owes its suppliers is kept three times over: on each stock-in
// header (due, paid, outstanding, mode), as numbered payment records
// (`ghsyfkinfo`, "FK"), and in one running ledger row per supplier (`ghsyfyt`).
#include "Money.h"
#include <QString>

// Payment modes of a document.
inline const QString PayInFull = QStringLiteral("现付");
inline const QString PayOnAccount = QStringLiteral("挂帐");

// The money of a stock-in document as it is saved; a purchase return's refund
// (due, refunded, outstanding) follows the same rules.
struct StockInPayment {
    QString mode;       // "现付" or "挂帐"
    Money due;          // yfje: the document total
    Money paid;         // yf
    Money outstanding;  // wfje
    bool hasRecord() const { return paid > Money() || mode == PayInFull; }

    // From what the window collected at completion: the chosen mode, the partial
    // amount confirmed in the partial-payment dialog (0 when none) and the final
    // total. A partial amount is settled against the FINAL total, whatever mode the
    // dialog set when the total was different: equal → "现付", less → "挂帐" with
    // that amount paid. Without one, "现付" pays the total and "挂帐" nothing.
    // A partial amount above the total is refused by the completion checks.
    static StockInPayment Derive(const QString& chosenMode, Money partial, Money total);
};

struct SupplierPaymentRecord {
    QString fkid;   // "FK" number
    QString fkrq;   // date "yyyy-MM-dd"
    QString ghs;
    Money fkje;
    QString jsr, czy, bz;
    QString rkid;   // the stock-in document paid
};

// A refund due from a supplier (`ghsytk`): one row per purchase return ("退货单"),
// price-protection or rebate document, with the same triple as the document.
struct SupplierRefundDocument {
    QString djlx;   // "退货单"
    QString djid;   // document number
    QString kdrq;   // date "yyyy-MM-dd"
    QString ghs;
    StockInPayment money;   // mode, due (ytje), refunded (yt), outstanding (wtje)
    QString jsr, bz, czy;
};

// Money received back from a supplier against a refund-due document (`ghsytkinfo`).
struct SupplierRefundRecord {
    QString tkid;   // "TK" number
    QString tkrq;
    QString ghs;
    Money tkje;
    QString jsr, czy, bz;
    QString djid;
};

namespace SupplierLedger {
void AddPaymentRecord(const SupplierPaymentRecord& r);
// Adds the triple to the supplier's ledger row; the first document of a supplier
// creates the row with the contact person, telephone and bank account of `ghsxx`
// (empty when the supplier is not there) and only this triple.
void AddPayable(const QString& supplier, Money due, Money paid, Money outstanding);

void AddRefundDocument(const SupplierRefundDocument& d);
void AddRefundRecord(const SupplierRefundRecord& r);
// The refund side of the ledger (`ytje`, `yt`, `wtje`), kept exactly like the payable side.
void AddRefundDue(const QString& supplier, Money due, Money refunded, Money outstanding);
}
