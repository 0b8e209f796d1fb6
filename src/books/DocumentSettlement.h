#pragma once
// Settling a saved document that stands on account ("挂帐"), in part or in
// full: a payment to a supplier on a stock-in, a refund received on a purchase
// return (or price protection, rebate), a receipt from a customer on a sale, a
// payment to a customer on a sales return (or price protection, rebate). In one
// transaction of the main connection:
//   1. the record's number, raised until free;
//   2. the numbered money record, dated today, with the staff member, operator and note;
//   3. the partner's ledger: settled up and outstanding down by the amount (a
//      partner without a ledger row gets one with the document's money after it);
//   4. the document's row the opener shows: settled up, outstanding down, "现付"
//      once nothing is left;
//   5. the other rows that keep the same document's amounts (a return's
//      refund-due row, the price-protection and rebate list), by number; a row
//      that does not exist for this document is simply not there;
//   6. the record's counter.
// The amount must not be above what is outstanding now as the dialog shows it
// (to the fen), must settle something, and a staff member must be named; a
// payment that leaves less than a fen settles the document in full (OpenAmount).
// The document's amounts are read from its row, never taken from what a window
// shows.
//
// A SettlementKind describes one dialog as one opener uses it: a document
// manager settles the document header (`thd`) and keeps the refund-due row in
// step; an account list settles the refund-due row (`ghsytk`) and keeps the
// header in step.
#include "DocumentMoney.h"
#include "DocumentProblem.h"
#include "MoneyRecords.h"
#include "PartnerLedger.h"
#include <QList>
#include <QString>
#include <optional>

// A row that carries a document's money: its table, number and partner columns,
// its triple and its mode column.
struct SettledRow {
    QString table, key, partner;
    LedgerTriple triple;
    QString mode;
};

struct SettlementKind {
    const MoneyRecords* records = nullptr;  // the record table, its number prefix and the partner's ledger
    LedgerTriple ledger{};                  // the ledger triple the money moves
    SettledRow document;                    // the row its opener shows
    QList<SettledRow> twins;                // kept in step by the document's number
    // The texts of its dialog ("提示").
    QString missing;                        // "请填写本次付款金额！"
    QString notPositive;                    // "本次付款金额必须大于0！"
    QString exceeds;                        // "本次付款金额不能超过未付金额！"
    QString confirmPrefix, confirmSuffix;   // "本次付款【" a "】元，剩余【" r "】元未付，是否确认？"
    QString success;                        // "本次付款操作成功！"

    // A kind with the dialog's texts for its verb: "付" (the shop pays), "退" (money
    // comes back to it) or "收" (it receives).
    static SettlementKind Make(const MoneyRecords& records, const LedgerTriple& ledger, const SettledRow& document,
                               const QList<SettledRow>& twins, const QString& verb);

    // Payment to a supplier on a stock-in (rkd), from the manager or the payables list.
    static const SettlementKind& SupplierPayment();
    // Refund from a supplier: on a purchase return (thd, keeping ghsytk and the
    // price-protection list in step), or on a refund-due row of any kind (ghsytk,
    // keeping the return header and the list in step).
    static const SettlementKind& SupplierRefundOnReturn();
    static const SettlementKind& SupplierRefundOnRefundDue();
    // Receipt from a customer on a sale (xsd), from the manager or the receivables list.
    static const SettlementKind& CustomerReceipt();
    // Payment to a customer: on a sales return (xsthd, keeping khyfk and the list in
    // step), or on a payable of any kind (khyfk, keeping the return header and the list).
    static const SettlementKind& CustomerPaymentOnReturn();
    static const SettlementKind& CustomerPaymentOnPayable();
    // Refund from a supplier on a price protection or rebate of its combined list
    // (ghsjbfldtemp, keeping ghsytk in step); payment to a customer likewise
    // (khjbfldtemp, keeping khyfk in step).
    static const SettlementKind& SupplierRefundOnProtection();
    static const SettlementKind& CustomerPaymentOnProtection();
};

// The document's row as it stands.
struct SettledDocument {
    QString partner;
    DocumentMoney money;       // mode, due, settled, outstanding
};

// What the dialog hands over.
struct Settlement {
    QString document;          // the document's number
    QString recordNumber;      // the proposed record number
    Money amount;
    QString handler;           // 经手人
    QString note;
    QString operatorName;      // czy: the operator logged in
};

struct SettlementResult {
    QString recordNumber;      // as stored
    DocumentMoney money;       // the document's money after it
};

class DocumentSettlement {
public:
    explicit DocumentSettlement(const SettlementKind& kind) : kind_(kind) {}
    const SettlementKind& kind() const { return kind_; }

    // The record number a dialog proposes when it opens: today's, in the record table.
    QString ProposeNumber() const;
    // The document's row; DbError "单据【" + number + "】不存在！" when it is gone.
    SettledDocument Read(const QString& number) const;
    // Amount that settles something and is not above the outstanding amount as
    // shown, a staff member named; the refusal's focus is "amount" or "handler".
    std::optional<DocumentProblem> Check(const Settlement& s) const;
    // The settlement; throws DbError with the message to show after rolling
    // everything back (a refusal of Check included).
    SettlementResult Settle(const Settlement& s) const;

private:
    std::optional<DocumentProblem> check(const Settlement& s, const SettledDocument& d) const;
    SettlementResult settleInTransaction(const Settlement& s) const;
    const SettlementKind& kind_;
};
