#pragma once
// The twin of a document that leaves a partner owing money or owed money in
// the other direction, kept for the accounts lists and settled there: refunds
// due from suppliers (`ghsytk`: purchase returns "退货单", price protection
// "价保单", rebates "返利单") and payables to customers (`khyfk`: sales returns,
// price protection, rebates). One row per document, with the document's triple
// and mode.
#include "DocumentMoney.h"
#include "PartnerLedger.h"
#include <QString>

struct DueDocument {
    QString type;       // djlx: "退货单", "价保单", "返利单"
    QString number;     // djid
    QString date;       // kdrq
    QString partner;
    DocumentMoney money;
    QString handler, note, op;
};

class DueDocuments {
public:
    static const DueDocuments& SupplierRefundsDue();   // ghsytk
    static const DueDocuments& CustomerPayables();     // khyfk

    const QString& table() const { return table_; }
    const PartnerLedger& partner() const { return partner_; }

    void Add(const DueDocument& d) const;
    // Removes the row of the document of that type; returns how many.
    int Remove(const QString& type, const QString& number) const;

private:
    DueDocuments(const char* table, const char* mode, const LedgerTriple& triple, const PartnerLedger& partner);
    QString table_, mode_;
    LedgerTriple triple_;
    const PartnerLedger& partner_;
};
