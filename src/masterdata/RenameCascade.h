#pragma once
// Carrying a changed master name into every table that copies it.
//
// Documents, stock rows, serials, the goods journal, money and pay records
// name a warehouse, staff member, customer or supplier by its name text and a
// goods item by its name, model and colour. When the master row is modified,
// these functions rewrite the copies, one statement per table and column in a
// fixed order, with bound values on the main connection.
//
// Run them in the same transaction as the master row's own update
// (DM->Transaction / DM->RunTransaction): a failure then leaves the master and
// every document as they were, never split between two names. Called outside
// a transaction, a function opens one of its own. Failures throw DbError.
//
// The counter keeps names too, in temp.db (its lines and held sales, while its
// screen is open or after it did not close). A new name is refused with DbError
// while those rows keep the old one, and nothing is written: temp.db cannot
// commit together with the books, so its rows are never rewritten by a rename.
//
// New texts are trimmed here as the entry dialogs store them; old texts are
// matched as stored. The statements run on every modification, also when the
// key did not change (then they refresh the copied unit, origin, contact, post).
//
// The ledgers (ghsyfyt, khysyf) hold one row per partner name and the stock
// rows (sprkinfo) one per goods, warehouse and supplier. When a row of the new
// name is still there (left by a deleted partner, warehouse or goods item), the
// renamed row is merged into it: its amounts or quantity are added to that row
// and the renamed row is deleted, rather than the save failing on the key.
#include "GoodsKey.h"
#include <QList>
#include <functional>
#include <QPair>
#include <QString>

namespace RenameCascade {

enum class Master { Warehouse, Staff, Goods, Customer, Supplier };

// Where a rename of the master writes, one (table, column) per statement in the
// order they run: the name column, or for goods the table (its spmc, xhgg, ys),
// or for the staff pay rows their xm.
QList<QPair<QString, QString>> Targets(Master master);

// Hears a rename as it runs, so a window can show how far a long rename (a
// warehouse of five years: over a million rows) has come: the steps done and
// how many there are, first (0, total), then after each step. A watched rename
// writes every table in slices of 50,000 rowids, one step each. A listener that
// throws DbError stops the rename; the transaction it runs in then rolls back
// whole, the master row with it. Listening lasts as long as the object.
class StepListener {
public:
    explicit StepListener(std::function<void(int done, int total)> step);
    ~StepListener();
    StepListener(const StepListener&) = delete;
    StepListener& operator=(const StepListener&) = delete;

private:
    std::function<void(int, int)> previous_;
};

// The partner's contact details that its ledger row (ghsyfyt / khysyf) copies.
struct PartnerContact {
    QString contact;      // lxr
    QString telephone;    // dh
    QString bankAccount;  // yhzh
};

// ckxx.ckmc: 23 warehouse columns of transfers, stocktaking, stock, serials,
// journal, purchase, sales, returns, repairs and commission rows.
void renameWarehouse(const QString& oldName, const QString& newName);

// ygxx.xm (with ygxx.gh and the post ygxx.zw): the name in 38 staff columns and
// the commission rows; the pay rows (ygz_info) and bonus rows (ygz_jc_info) of
// the old name also take the new number and post.
void renameStaff(const QString& oldName, const QString& newName,
                 const QString& newGh, const QString& newPost);

// kcxx.pp/xh/ys (GoodsKey spmc/xhgg/ys): the triple in 17 line, stock, serial, journal, commission and
// repair tables, with the new unit (dw) and origin (cd) where a table copies them.
void renameGoods(const GoodsKey& oldKey, const GoodsKey& newKey,
                 const QString& newUnit, const QString& newOrigin);

// khxx.khmc: 19 tables; the ledger row khysyf also takes the contact details.
void renameCustomer(const QString& oldName, const QString& newName, const PartnerContact& contact);

// ghsxx.ghsmc: 19 tables; the ledger row ghsyfyt also takes the contact details.
void renameSupplier(const QString& oldName, const QString& newName, const PartnerContact& contact);

}
