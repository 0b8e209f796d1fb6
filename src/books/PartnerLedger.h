#pragma once
// What the shop owes its partners and they owe it, kept in one running ledger
// row per partner: suppliers in `ghsyfyt`, customers in `khysyf`. Each row holds
// two triples (due, settled, outstanding), one per direction; a document moves
// the triple of its kind and nothing else. The first document of a partner
// creates the row with the contact person, telephone and bank account of the
// partner's master record and only that document's triple.
//
// The partner's name column is the same everywhere its books name it: `ghs` for
// suppliers (ledger, money records, refund-due documents, goods journal), `kh`
// for customers.
#include "DocumentMoney.h"
#include <QString>

// The three money columns of one direction of a ledger row or a document.
struct LedgerTriple {
    const char* due;
    const char* settled;
    const char* outstanding;
};

namespace LedgerTriples {
// Suppliers: stock-in payables. Customers: what the shop owes (sales returns,
// price protection, rebates).
inline constexpr LedgerTriple Payable{"yfje", "yf", "wfje"};
// Suppliers: refunds due from purchase returns, price protection and rebates.
inline constexpr LedgerTriple RefundDue{"ytje", "yt", "wtje"};
// Customers: receivables of sales.
inline constexpr LedgerTriple Receivable{"ysje", "ys", "wsje"};
}

class PartnerLedger {
public:
    static const PartnerLedger& Suppliers();
    static const PartnerLedger& Customers();

    const QString& table() const { return table_; }          // ghsyfyt
    const QString& column() const { return column_; }        // ghs
    const QString& masterTable() const { return master_; }   // ghsxx
    const QString& masterName() const { return masterName_; } // ghsmc

    // Whether the partner is in the master table (without regard to case).
    bool Known(const QString& partner) const;
    // Adds the document's money to the partner's triple, creating the row when missing.
    void Add(const LedgerTriple& triple, const QString& partner, const DocumentMoney& money) const;
    // A later settlement of one document: `amount` moves from outstanding to settled
    // on the partner's triple. A partner without a ledger row gets one holding the
    // document's money after the settlement (due = settled + outstanding).
    void Settle(const LedgerTriple& triple, const QString& partner, Money amount, const DocumentMoney& document) const;
    // Takes the document's current money off the partner's triple (the reversal of a
    // deleted document); a partner without a ledger row is refused with DbError.
    void Subtract(const LedgerTriple& triple, const QString& partner, const DocumentMoney& money) const;

private:
    PartnerLedger(const char* table, const char* column, const char* master, const char* masterName);
    QString table_, column_, master_, masterName_;
};
