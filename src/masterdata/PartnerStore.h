#pragma once
// Customers (khxx) and suppliers (ghsxx): twin registers of the partners that
// documents name by their name text. A modification carries the name, and the
// contact details into the partner's ledger row, into every table that copies
// them, in the same transaction as the partner's own row.
#include "EntryProblem.h"
#include <QString>

struct PartnerRecord {
    QString name;   // khmc / ghsmc, the key
    QString pyjm;
    QString lxr;    // contact person
    QString dh;     // telephone
    QString cz;     // fax
    QString yhzh;   // bank account
    QString lxdz;   // address
};

class PartnerStore {
public:
    enum Kind { Customer, Supplier };
    explicit PartnerStore(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    QString table() const;        // khxx / ghsxx
    QString keyColumn() const;    // khmc / ghsmc
    QString noun() const;         // 客户 / 供货商

    // except: the name of the partner being modified (its own name is not counted)
    bool nameTaken(const QString& name, const QString& except = QString()) const;
    // The checks of a save: name given, without control characters, not taken
    // (oldName null when adding).
    std::optional<EntryProblem> checkSave(const QString& name, const QString& oldName = QString()) const;

    void add(const PartnerRecord& p) const;
    // The row and the rename statements; run inside the caller's transaction.
    void applyModify(const QString& oldName, const PartnerRecord& p) const;
    // The same in a transaction of its own; rethrows DbError after the rollback.
    void modify(const QString& oldName, const PartnerRecord& p) const;

    // A partner with a goods-journal row or in its price-protection and rebate
    // list has done business and cannot be deleted.
    bool hasBusiness(const QString& name) const;
    void remove(const QString& name) const;

    // The messages of the register, with 客户 or 供货商.
    QString addedText(const QString& name) const;   // "客户〖" + name + "〗信息录入成功！"
    QString modifiedText() const;                   // "该客户信息资料修改成功！" / "该供货商资料修改成功！"
    QString deleteRefusedText() const;              // "该客户已产生过业务，暂时不能删除！"
    QString deleteQuestion(const QString& name) const;

private:
    Kind kind_;
};
