#pragma once
// Numbered records of money that changed hands with a partner against one
// document: payments to suppliers (`ghsyfkinfo`, "FK"), refunds received from
// suppliers (`ghsytkinfo`, "TK"), receipts from customers (`khyskinfo`, "SK")
// and payments to customers (`khyfkinfo`, "FK"). All four have the same shape:
// number, date, partner, amount, staff, operator, note and the document's number.
#include "Money.h"
#include "PartnerLedger.h"
#include <QString>

struct MoneyRecord {
    QString number;     // "FK…", "TK…", "SK…"
    QString date;       // "yyyy-MM-dd"
    QString partner;
    Money amount;
    QString handler, op, note;
    QString document;   // the number of the document the money belongs to
};

class MoneyRecords {
public:
    static const MoneyRecords& SupplierPayments();   // ghsyfkinfo
    static const MoneyRecords& SupplierRefunds();    // ghsytkinfo
    static const MoneyRecords& CustomerReceipts();   // khyskinfo
    static const MoneyRecords& CustomerPayments();   // khyfkinfo

    const QString& table() const { return table_; }
    const QString& key() const { return key_; }                // fkid
    const QString& prefix() const { return prefix_; }          // FK
    const QString& documentColumn() const { return document_; } // rkid
    const PartnerLedger& partner() const { return partner_; }

    void Add(const MoneyRecord& r) const;
    // Removes every record of the document (its deletion); returns how many.
    int RemoveOf(const QString& document) const;

private:
    MoneyRecords(const char* table, const char* key, const char* prefix, const char* date, const char* amount,
                 const char* document, const PartnerLedger& partner);
    QString table_, key_, prefix_, date_, amount_, document_;
    const PartnerLedger& partner_;
};
