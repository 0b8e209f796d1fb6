#pragma once
// Sales held at the counter (挂单) while the next customer is served, and taken
// up again (取单): a row in the scratch table `gdinfo` per held sale, whose lines
// stay in `temp_xsinfo` under the sale's number. The number is only a proposal:
// the checkout stores the sale under the first free number, and a sold held
// sale leaves the table with its lines (PosCheckout).
//
// The books (ylmobile.db) and these rows (temp.db) are two files that commit one
// after the other: a checkout killed between the two commits, or whose temp.db
// commit failed, leaves a sold sale held. So the checkout of a held sale writes,
// in the books' own transaction, which held sale it stored (its number at the
// counter, this computer and the ID of its first line, an ID temp.db never
// gives twice) and under which number (table `gdjz`). That row goes again once
// temp.db committed: from then on it would name nothing. The counter drops a
// held sale such a row names when it opens and before it lists the held sales,
// so a sold sale is never offered again; nothing else is dropped. A held sale
// whose phones another document took meanwhile stays held, customer and note
// with it, and taking it up names the first phone that is gone.
#include "BoundSql.h"
#include "DocumentProblem.h"
#include <QString>
#include <optional>

struct HeldSale {
    QString xsid;       // the sale's proposed number
    QString xsrq;       // the counter's clock when it was held
    QString khmc, ck, jsr, bz;
    QString czy;        // the cashier who held it (for information)
    QString spmcinfo;   // the goods names of its lines, each followed by two blanks
};

// The held sale a checkout stored, as its row in `gdjz` names it.
struct HeldSaleStored {
    QString number;          // the held sale's number at the counter
    QString computer;
    qint64 firstLine = 0;    // the ID of its first line in `temp_xsinfo`
};

// A phone of a held sale that is no longer in stock where it was scanned.
struct GonePhone {
    qint64 lineId = 0;
    DocumentProblem problem;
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

    // Inside the books' transaction of a checkout, before the sale's rows leave
    // temp.db: when the sale is held, writes that it is stored as `stored`.
    static std::optional<HeldSaleStored> RecordStored(const QString& number, const QString& stored);
    // Once temp.db committed: the row goes. A failure leaves it to DropStored.
    static void ForgetStored(const HeldSaleStored& s);
    // Drops every held sale of this computer that a checkout stored (above), its
    // held row first and then its lines, and the rows of `gdjz` that name no
    // held sale any more; returns how many held sales went.
    static int DropStored();

    // Why the held sale cannot be sold as it stands: the first of its lines whose
    // phone is not in stock where it was scanned (its goods, the held sale's
    // warehouse, its supplier), sold or moved by another document since, with
    // "串号：" + serial + "已不在仓库【" + warehouse + "】的库存中，该挂单不能结账！请删除该商品。";
    // nullopt when every phone is there.
    static std::optional<GonePhone> PhoneGone(const HeldSale& sale);
};
