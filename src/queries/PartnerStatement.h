#pragma once
// The lists of the supplier and customer statements, read from the goods
// journal (spzhd) and the partner ledgers; nothing is written.
//
// A journal list shows the rows of one side (deliveries: stock-ins "rk" and
// purchase returns "tk"; sales: "xs" and sales returns "ts"), as they are
// (detail) or summed per goods item with its present stock (summary). Returns
// carry negative quantities and amounts, so every sum nets them. A list is
// narrowed either by a partner's name (when the name box is filled) or by the
// condition of the last search, never by both: the name wins.
//
// The accounts list has one row per partner of the register, with the sales
// and sales returns of the journal and the sums of the partner's ledger row;
// zeros where nothing is recorded.
//
// The customer statement takes each sale and return at what the customer paid:
// its amount to the fen (Sql::FenOf; older books kept some amounts with a
// fraction of a fen) and its profit on that amount. Its sums add up the rows as
// they show, so a line given back in full sums to 0.00.
#include "QueryStatement.h"
#include <QString>

class SearchFilter;

class PartnerStatement {
public:
    enum Journal {
        SupplierDeliveries,   // rk, tk by supplier (ghs)
        SupplierGoodsSold,    // xs, ts of the goods that came from the supplier (ghs)
        CustomerPurchases,    // xs, ts by customer (kh)
    };

    // partner: the name box's text (blank: not narrowed by name); search: the
    // condition of the search in force, or nullptr. The detail rows carry the
    // columns the statements show: djh, kdrq, spmc, xhgg, ys, dj, sl, zje, dw,
    // cd, jsr and the partner of the other side (ghs for deliveries, kh for
    // sales, with the profit lr).
    static QueryStatement Detail(Journal journal, const QString& partner, const SearchFilter* search);
    static QueryStatement Summary(Journal journal, const QString& partner, const SearchFilter* search);

    // One row per supplier (ghsxx), or only the named one.
    static QueryStatement SupplierAccounts(const QString& supplier);
    // One row per customer (khxx), or only the named one.
    static QueryStatement CustomerAccounts(const QString& customer);
};
