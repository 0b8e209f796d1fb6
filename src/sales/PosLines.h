#pragma once
// The lines of the sales at the counter, kept in the scratch table `temp_xsinfo`
// until the sale is sold or the counter screen closes: the sale on screen, the
// held sales and lines a recall left behind live side by side, told apart by the
// sale's number (`xsid`), which stays a proposal until the checkout stores it.
//
// Every line is one phone in the issuing warehouse's stock (`spch`), found by its
// serial or by part of its name or model, priced at the goods' sales price
// (`kcxx`.`sj`) with no discount (zk 100). A line's amount is what the customer
// is charged for it, sl × dj × zk / 100 in whole fen (halves up, as the shop
// rounds), so the due is whole fen too; the price keeps its four decimals. A
// serial is entered once across all the lines of the table, whichever sale holds it.
#include "BoundSql.h"
#include "DocumentProblem.h"
#include "GoodsKey.h"
#include "Money.h"
#include <QList>
#include <QString>
#include <optional>

class TADOQuery;

// A phone in stock as the counter finds it: the serial row and the goods' price.
struct PosStockRow {
    GoodsKey goods;
    QString cd;
    qint64 sl = 1;
    QString ch;
    QString ghs;
    Money sj;
    QString dw;   // the goods' unit
    // The current row of a dataset opened on PosLines::SearchSql or FindSql.
    static PosStockRow FromDataSet(const TADOQuery& q);
};

struct PosLine {
    qint64 id = 0;
    QString xsid;
    GoodsKey goods;
    QString cd, dw;
    Money dj;
    qint64 sl = 0;
    Money zk;
    Money zje;
    QString ch, ghs, jsr, czy;
};

// A value typed into a line's edit: the value, or the refusal and the text the
// edit shows again (empty: the edit keeps what was typed).
template <class T>
struct PosTyped {
    std::optional<T> value;
    std::optional<DocumentProblem> problem;
    QString textAfter;
};

class PosLines {
public:
    // --- finding phones in the warehouse -------------------------------------
    // The phone with this serial in the warehouse (the same serial: without regard
    // to case or width).
    static BoundSql FindSql(const QString& serial, const QString& warehouse);
    static QList<PosStockRow> FindSerial(const QString& serial, const QString& warehouse);
    // Phones of the warehouse whose name or model holds the text.
    static BoundSql SearchSql(const QString& text, const QString& warehouse);

    // --- the lines of a sale --------------------------------------------------
    // Adds the phone as a line of the sale number, for the salesperson and
    // cashier; the refusal when its serial is entered already (bySerial: found
    // by its serial, "该串号的商品已经输入了！"; else "该商品已经输入过了，请重新输入！").
    static std::optional<DocumentProblem> Add(const QString& number, const PosStockRow& row, bool bySerial,
                                              const QString& salesperson, const QString& cashier);
    static BoundSql LinesSql(const QString& number);
    static QList<PosLine> Of(const QString& number);
    static Money Total(const QString& number);
    static qint64 Count(const QString& number);

    // What a typed discount, price or quantity comes to, with the refusals.
    static PosTyped<Money> Discount(const QString& text);
    static PosTyped<Money> Price(const QString& text);
    static PosTyped<qint64> Quantity(const QString& text);
    // A line's discount or price changed, its amount worked out again.
    static void SetDiscount(qint64 id, Money zk);
    static void SetPrice(qint64 id, Money dj);
    // A line's quantity changed; when its serial's stock holds less, the line goes
    // back to 1 and the refusal "该串号的商品数量超过库存！" comes back.
    static std::optional<DocumentProblem> SetQuantity(qint64 id, qint64 sl);
    static qint64 StockOfSerial(const QString& serial);

    static void Remove(qint64 id);
    static void RemoveSale(const QString& number);

    // --- numbers ---------------------------------------------------------------
    // Whether a sale's lines or a held sale carry the number.
    static bool InUse(const QString& number);
    // The number, raised until neither lines nor a held sale carry it.
    static QString FreeNumber(const QString& number);
    // Opening the counter: the number the screen shows, from the numbering's
    // proposal, and what a counter that did not close (the program ended
    // abnormally) left in the scratch tables. The sale that was on screen comes
    // back when the proposal is its number (nothing was stored since): its lines
    // show under it. Held sales stay held with their lines, but for those the
    // counter's checkout stored (HeldSales::DropStored), and the proposal is
    // raised past their numbers and past stored sales. Every other line goes, so
    // no phone counts as entered on a line that no screen shows. The lines kept
    // get their amounts as Amount makes them (lines of a counter that kept
    // fractions of a fen come back in whole fen).
    static QString OpenCounter(const QString& proposal);
    // Closing the counter: every line and every held sale goes.
    static void ClearAll();

    // sl × dj × zk / 100 in whole fen, halves away from zero.
    static Money Amount(qint64 sl, Money dj, Money zk);
};
