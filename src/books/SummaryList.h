#pragma once
// The combined lists of price protection and rebates (价保返利综合单) that the
// managers show: one row per saved document of a partner side, with its kind
// ("价保" or "返利"), mode and money triple, kept in step with the document's
// due row (`ghsytk`, `khyfk`) by every later settlement. Suppliers' documents
// are listed in `ghsjbfldtemp` (refund-due triple), customers' in `khjbfldtemp`
// (payable triple).
#include "DocumentMoney.h"
#include "PartnerLedger.h"
#include <QString>
#include <optional>

struct SummaryRow {
    QString type;       // djlx: "价保", "返利"
    QString number;     // djid
    QString date;       // kdrq
    QString partner;
    DocumentMoney money;
    QString handler, note, op;
};

class SummaryList {
public:
    static const SummaryList& Suppliers();   // ghsjbfldtemp
    static const SummaryList& Customers();   // khjbfldtemp

    const QString& table() const { return table_; }
    const QString& partnerColumn() const { return partner_; }   // ghsmc
    const QString& modeColumn() const { return mode_; }         // tkfs
    const LedgerTriple& triple() const { return triple_; }

    void Add(const SummaryRow& row) const;
    // The document's row as it stands now (settlements since included); none when missing.
    std::optional<DocumentMoney> Read(const QString& number) const;
    // Removes the document's row; returns how many.
    int Remove(const QString& number) const;

private:
    SummaryList(const char* table, const char* partner, const char* mode, const LedgerTriple& triple);
    QString table_, partner_, mode_;
    LedgerTriple triple_;
};
