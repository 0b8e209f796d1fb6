#pragma once
// Warehouses (ckxx). Every stock row, serial number, document and journal row
// names its warehouse by ckmc, so a modification carries the name into them, in
// the same transaction as the warehouse's own row.
#include "EntryProblem.h"
#include <QString>
#include <optional>

struct WarehouseRecord {
    QString ckmc;   // name, the key
    QString pyjm;   // mnemonic code
    QString fzr;    // person in charge
    QString lxdh;   // telephone
};

class WarehouseStore {
public:
    // except: the name of the warehouse being modified (its own row does not count)
    static bool nameTaken(const QString& name, const QString& except = QString());
    // The checks of a save: name given, without control characters, not taken
    // (oldName null when adding).
    static std::optional<EntryProblem> checkSave(const QString& name, const QString& oldName = QString());
    static void add(const WarehouseRecord& w);
    // The row and the rename statements; the caller runs them in one transaction.
    static void applyModify(const QString& oldName, const WarehouseRecord& w);
    // The same in a transaction of its own; rethrows DbError after the rollback.
    static void modify(const QString& oldName, const WarehouseRecord& w);
    // Any stock row (sprkinfo) of the warehouse, whatever its quantity, blocks the delete.
    static bool holdsStock(const QString& name);
    static void remove(const QString& name);
};
