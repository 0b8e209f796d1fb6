#pragma once
// Sales held at the counter (挂单) while the next customer is served, and taken
// up again (取单): a row in the scratch table `gdinfo` per held sale, whose lines
// stay in `temp_xsinfo` under the sale's number. The number is only a proposal:
// the checkout stores the sale under the first free number, and a sold held
// sale leaves the table with its lines (PosCheckout).
//
// The books (ylmobile.db) and these rows (temp.db) are two files that commit one
// after the other: a checkout killed between the two commits, or whose temp.db
// commit failed, leaves a sold sale held. Such a sale is known by its phones: none
// is in stock, and one stored sale sold exactly these phones, each at its line's
// price. The counter drops it when it opens and before it lists the held sales,
// so it is never offered again.
#include "BoundSql.h"
#include <QString>
#include <optional>

struct HeldSale {
    QString xsid;       // the sale's proposed number
    QString xsrq;       // the counter's clock when it was held
    QString khmc, ck, jsr, bz;
    QString czy;        // the cashier who held it (for information)
    QString spmcinfo;   // the goods names of its lines, each followed by two blanks
};

class HeldSales {
public:
    // Whether the sale on screen can be held: it has lines and is not held already.
    static bool CanHold(const QString& number);
    // Holds the sale: its row with the names of its lines; the texts trimmed.
    static void Hold(HeldSale sale);
    // The number the screen proposes after a hold: one more, past the numbers
    // that lines or held sales carry.
    static QString NextNumber(const QString& number);

    static qint64 Count();
    static BoundSql ListSql();
    static std::optional<HeldSale> Of(const QString& number);
    // Deletes the held row; its lines stay until the counter screen closes.
    static void Delete(const QString& number);
    // Drops every held sale the books hold already (above), its held row first and
    // then its lines; returns how many went.
    static int DropStored();
};
