#pragma once
// The goods catalogue (kcxx): one row per goods item, named by its unique name
// (pp) with model (xh) and colour (ys); documents copy these three texts, so a
// modification carries them, with the unit and origin, into every document
// table in the same transaction as the row itself.
#include "EntryProblem.h"
#include "Money.h"
#include "RenameCascade.h"
#include <QString>
#include <optional>

struct GoodsRecord {
    QString pp, xh, ys, dw, cd, pyjm, bz;
    int bxsj = 12;      // warranty, months
    int lbid = 0;       // splb.id
    Money jj, sj, pfj;  // preset purchase, retail and wholesale prices
    int kcsx = 0;       // upper stock alert limit
    int kcxx = 0;       // lower stock alert limit
    Money gdtc, sjtc, lrtc;
    int kcsl = 0;       // read only: stock is moved by documents
};

class GoodsStore {
public:
    static std::optional<GoodsRecord> byName(const QString& pp);
    // except: the name of the goods item being modified (its own name is not counted)
    static bool nameTaken(const QString& pp, const QString& except = QString());

    // The checks of the entry dialog's save, in its order: name given and
    // without control characters, category given, category known, name not taken. On success *lbid is the category's id.
    // oldName is null when adding.
    static std::optional<EntryProblem> checkSave(const QString& name, const QString& category,
                                                 const QString& oldName, int* lbid);

    static void add(const GoodsRecord& g);                   // stock 0
    // The row (all but stock and cost) and the rename statements; run inside
    // the caller's transaction.
    static void applyModify(const GoodsKey& oldKey, const GoodsRecord& g);
    // The same in a transaction of its own; rethrows DbError after the rollback.
    static void modify(const GoodsKey& oldKey, const GoodsRecord& g);

    // A goods item with a journal row (any saved stock-in, return or sales line)
    // cannot be deleted.
    static bool usedInJournal(const GoodsKey& key);
    static void remove(const QString& pp);

    // Stock alert: the goods whose stock has reached either limit (both
    // included); new goods with both limits 0 are always listed.
    static QString alertSelect();        // "select pp,xh,ys,dw,cd,kcsl,kcsx,kcxx from kcxx where ..."
    static QString alertCondition();     // "(kcsl>=kcsx or kcsl<=kcxx)"
    static void setLimits(const QString& pp, int upper, int lower);
};
