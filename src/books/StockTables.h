#pragma once
// Stock lives in four places, and every document that moves goods writes all of
// them inside its save transaction: the serial numbers in stock (`spch`), the
// quantity per goods item, warehouse and supplier (`sprkinfo`), the goods' total
// stock, latest purchase and moving-average cost (`kcxx`), and the goods journal
// (`spzhd`). These are the statements a save or a deletion runs; none opens a
// transaction.
#include "GoodsKey.h"
#include "Money.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// One row of the goods journal.
struct JournalRow {
    QString bj;       // "rk", "tk", "xs", "ts"
    QString djlx;     // "采购入库", "采购退货", "销售出库", "销售退货"
    QString djh;      // document number
    QString kdrq;     // document date "yyyy-MM-dd"
    GoodsKey goods;
    QString dw, cd;
    Money dj;         // unit price
    qint64 sl = 0;    // negative for tk and ts
    Money zje;        // negative for tk and ts
    Money lr;         // profit of a sales line; 0 for rk and tk
    QString jsr, czy, ck, ghs, kh;
    QString ch;       // serials, CR LF between them
};

// One supplier's part of a goods item's stock in a warehouse.
struct SupplierStock {
    QString supplier;
    qint64 quantity = 0;
};

// Cost and stock of a goods item as a stock-in finds them.
struct GoodsStock {
    bool found = false;
    Money cbj;        // cost price
    qint64 kcsl = 0;  // total quantity in stock
};

namespace StockTables {
// The serials of a line's `ch` text, one per line (CR LF, LF or CR between them),
// each trimmed; blank lines and a trailing line break give none.
QStringList SplitSerials(const QString& ch);
// The serials joined as a line stores them.
QString JoinSerials(const QStringList& serials);

// A serial as typed, as the books take it in: trimmed, its full-width letters,
// digits and signs in their ordinary forms (a scanner behind a Chinese input
// method in full-width mode types "Ｓ１" for "S1").
QString EnteredSerial(const QString& typed);
// Serials are the same serial by the books' one rule, SerialKey (TextUtil.h),
// wherever they are compared below: stock keeps a phone once under whatever
// spelling it came in with, and a document that takes it out of stock stores
// that spelling.
//
// A condition on a serial column ("serial_key(<column>) = ?") and its value that
// find the serial by that rule, through the index of the serials in stock or of
// the sold serials.
QString SerialCondition(const QString& column);
QVariantList SerialValues(const QString& serial);
// A condition on a serial column that finds the serials holding a typed part by
// the same rule (the key of the column's text contains the key of the part; a
// typed % or _ is a character like any other), and its values. A column may
// hold several serials, one a line.
QString SerialPartCondition(const QString& column);
QVariantList SerialPartValues(const QString& typed);

// Goods that carry serials are counted phone by phone wherever they are: no
// document moves, sells, takes in or counts them without one serial per unit.
// They are the goods with a serial in stock (any warehouse) or with a saved
// document line in the goods journal that carried serials. SerialGoods is the
// same rule as a statement over all goods (spmc, xhgg, ys).
bool CarriesSerials(const GoodsKey& goods);
// CarriesSerials for each of the goods given, in their order.
QList<bool> CarrySerials(const QList<GoodsKey>& goods);
QString SerialGoods();

// A goods item's stock is all with serials or all without. Goods that carry
// serials (above) are counted phone by phone; goods that carry none but have
// stock anywhere are counted without serials until that stock is gone (sold,
// returned or counted off); goods with neither take whichever the next
// document brings.
enum class SerialStock { Either, WithSerials, WithoutSerials };
SerialStock SerialStockOf(const GoodsKey& goods);
// SerialStockOf for each of the goods given, in their order.
QList<SerialStock> SerialStocks(const QList<GoodsKey>& goods);
// Why goods of that stock may not move with serials (withSerials) or without:
// "商品：" + name + "已有不带手机串号的库存，…" or "商品：" + name + "已是有手机串号
// 的商品，…", both ending "同一商品的库存不能既有带串号的又有不带串号的！请检查。";
// empty when they may. Every document that moves stock, and every deletion
// that moves it back, asks this of each line before it writes anything.
QString MixedStockRefusal(const GoodsKey& goods, SerialStock stock, bool withSerials);

// Adds one phone to stock. A serial already in stock (the same serial) is
// refused: DbError "串号：" + serial + "与数据库中已有串号重复！请检查。". The
// look-up is part of the insert.
void AddSerial(const GoodsKey& goods, const QString& cd, const QString& serial, const QString& date,
               const QString& warehouse, const QString& supplier);
// Whether the serial is in stock now (any warehouse, the same serial as above).
bool SerialInStock(const QString& serial);
// The first of the serials that is in stock now (the same serial as above), as
// the list spells it; empty when none is. One look-up per twenty serials.
QString FirstSerialInStock(const QStringList& serials);

// Cost price and total stock of the goods item; found=false when it is not in the goods table.
GoodsStock ReadGoodsStock(const GoodsKey& goods);

// The moving-average cost after a stock-in of `quantity` for `amount` at `price`
// onto `stockBefore` items costing `oldCost`:
//   stockBefore = 0 → price; otherwise (amount + stockBefore × oldCost) / (quantity + stockBefore),
// exact and rounded to four decimals, halves to even. Throws DbError when the divisor is 0.
Money MovingAverageCost(Money oldCost, qint64 stockBefore, Money amount, qint64 quantity, Money price);
// The cost before a stock-in of `quantity` for `amount`, from the cost and total stock
// now (the deletion of that stock-in): (stock × cost − amount) / (stock − quantity),
// rounded as above; 0 when the stock-in was all of the stock. Goods sold since left
// the stock at the average cost, so what remains may be worth less than the stock-in
// brought (100 a piece and 200 a piece, sold, then the dearer one deleted): the
// average cannot be undone then, and the cost stays as it is rather than below 0.
Money CostBeforeStockIn(Money cost, qint64 stock, Money amount, qint64 quantity);

// kcxx: kcsl + quantity, the latest purchase date and price, the new cost. Goods that
// are not in the goods table are refused: DbError "商品：" + name + "不在商品资料中！请检查。".
void BookStockIn(const GoodsKey& goods, qint64 quantity, const QString& date, Money price, Money newCost);
// kcxx: kcsl + quantity (negative takes), nothing else; goods refused as above.
void AddGoodsQuantity(const GoodsKey& goods, qint64 quantity);

// sprkinfo: rksl + quantity on the row of the goods, warehouse and supplier;
// the row is created (with origin and unit) when there is none.
void AddStock(const GoodsKey& goods, const QString& cd, const QString& dw, qint64 quantity,
              const QString& warehouse, const QString& supplier);

// Takes one phone out of stock: the serial's row of that goods item, warehouse and
// supplier; returns the serial as stock spelled it. A serial that is not there
// (sold, moved, returned already, or another supplier's) is refused: DbError
// "串号：" + serial + "不在仓库【" + warehouse + "】供货商【" + supplier +
// "】的库存中！请检查。".
QString RemoveSerial(const GoodsKey& goods, const QString& serial, const QString& warehouse, const QString& supplier);

// The stock of the goods in the warehouse from the supplier (sprkinfo.rksl); 0 without a row.
qint64 WarehouseStock(const GoodsKey& goods, const QString& warehouse, const QString& supplier);
// The serials of the goods in stock in the warehouse from the supplier, in stock order.
QStringList SerialsInStock(const GoodsKey& goods, const QString& warehouse, const QString& supplier);
// Why that stock cannot give the quantity with the serials, in the words
// RemoveSerial and TakeWarehouseStock refuse with (the first serial not there,
// else the quantity short); empty when it can. Serials are looked up fifty at a time.
QString TakeRefusal(const GoodsKey& goods, const QStringList& serials, qint64 quantity, const QString& warehouse,
                    const QString& supplier);

// Goods leaving stock: sprkinfo.rksl of the goods, warehouse and supplier and
// kcxx.kcsl fall by quantity; the cost price stays, and so does a row that
// reaches 0. Stock that is not there is never taken (TakeWarehouseStock,
// TakeGoodsTotal).
void TakeStock(const GoodsKey& goods, qint64 quantity, const QString& warehouse, const QString& supplier);
// sprkinfo.rksl of the goods, warehouse and supplier falls by quantity; a row that
// reaches 0 is deleted when removeEmptyRow. A missing row, or one holding less
// than the quantity, is refused with DbError "商品：" + name + "在仓库【" +
// warehouse + "】供货商【" + supplier + "】的库存不足" + quantity + "！请检查。".
void TakeWarehouseStock(const GoodsKey& goods, qint64 quantity, const QString& warehouse, const QString& supplier,
                        bool removeEmptyRow);
// kcxx.kcsl falls by quantity, and the cost price becomes newCost when given; a
// goods total below the quantity (or no goods row) is refused with DbError "商品：" +
// name + "的库存总数不足" + quantity + "！请检查。".
void TakeGoodsTotal(const GoodsKey& goods, qint64 quantity, std::optional<Money> newCost = std::nullopt);

// The goods item's stock rows in the warehouse, one per supplier, oldest first
// (in the order the rows came into being: the first stock-in there first).
QList<SupplierStock> WarehouseRows(const GoodsKey& goods, const QString& warehouse);
// The goods item's stock in the warehouse, its supplier rows added up.
qint64 WarehouseQuantity(const GoodsKey& goods, const QString& warehouse);
// The refusal of taking quantity out of the warehouse where it holds too little.
QString TooLittleToDraw(const GoodsKey& goods, qint64 quantity, const QString& warehouse);
// What taking quantity out of the warehouse draws from its supplier rows when
// the goods carry no serials: the oldest row first, each as far as it holds,
// then the next. Nothing is written. Stock that is not there is refused:
// DbError "商品：" + name + "在仓库【" + warehouse + "】的库存不足" + quantity + "！请检查。".
QList<SupplierStock> StockToDraw(const GoodsKey& goods, qint64 quantity, const QString& warehouse);
// Of the serials given, those of the goods in stock in the warehouse, each with its
// supplier, as the list spells them; a few look-ups for a whole line.
QList<QPair<QString, QString>> SerialsIn(const GoodsKey& goods, const QString& warehouse, const QStringList& serials);
// Where a serial is in stock: its goods, warehouse and supplier.
struct SerialPlace {
    GoodsKey goods;
    QString warehouse, supplier;
    // Of these goods in this warehouse, the texts compared as the tables compare
    // them (without regard to case).
    bool of(const GoodsKey& g, const QString& w) const;
};
// The serials given that are in stock, keyed by SerialKey; one look-up for all,
// whatever goods they are of (a whole document's at once).
QHash<QString, SerialPlace> SerialPlaces(const QStringList& serials);
// Moves phones of the goods to another warehouse; returns how many went from each
// supplier, and gives the serials as stock spells them in `asStocked` (in the
// list's order). A serial that is not in stock in `from` is refused, and nothing
// moves: DbError "串号：" + serial + "不在仓库【" + from + "】的库存中！请检查。".
QList<SupplierStock> MoveSerials(const GoodsKey& goods, const QStringList& serials, const QString& from,
                                 const QString& to, QStringList* asStocked = nullptr);
// Moves quantity of the goods between warehouses under one supplier: the row in
// `from` falls (refused as TakeWarehouseStock does), the row in `to` grows and is
// created when there is none.
void MoveStock(const GoodsKey& goods, const QString& cd, const QString& dw, qint64 quantity, const QString& from,
               const QString& to, const QString& supplier);

// The stock rows of a document's goods in one warehouse, read at once, that its
// lines take from one after the other: each take is worked out and refused
// against what the earlier ones left, as StockToDraw and TakeWarehouseStock
// would find the rows, and write() takes them all in one statement. Nothing
// else may change those rows in between.
class StockDraws {
public:
    // The rows of each of the goods (a document's lines, in their order), a statement per goods item.
    StockDraws(const QList<GoodsKey>& goods, const QString& warehouse);
    // StockToDraw for the i-th goods: its rows oldest first, each as far as it holds.
    QList<SupplierStock> toDraw(qsizetype i, qint64 quantity) const;
    // TakeWarehouseStock for the i-th goods (the row stays when it reaches 0).
    void take(qsizetype i, qint64 quantity, const QString& supplier);
    // Writes the takes.
    void write() const;

private:
    struct Row {
        qint64 entry = 0;   // the row's place in the table's entry order
        QString supplier;
        qint64 left = 0;
        qsizetype goods = 0;   // the first goods it was read for
    };
    QList<GoodsKey> goods_;
    QString warehouse_;
    QList<QList<qsizetype>> rowsOf_;   // per goods: its rows in rows_, oldest first
    QList<Row> rows_;
    QList<QPair<qsizetype, qint64>> taken_;   // row, quantity, in the order taken
};
// Stock arriving in a warehouse: AddStock for each part in order (rows are
// created in that order).
struct StockArrival {
    GoodsKey goods;
    QString cd, dw;
    qint64 quantity = 0;
    QString supplier;
};
void AddStocks(const QList<StockArrival>& parts, const QString& warehouse);

void AddJournalRow(const JournalRow& row);
// Deletes the journal rows of a document (mark "rk", "tk", … and its number); returns how many.
int RemoveJournalRows(const QString& mark, const QString& number);
}
