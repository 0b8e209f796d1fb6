/*
 * Seeds a test's shop: master rows are inserted straight by SQL, while documents are built as
 * their windows build them and passed to the program's own saves. A Draft function settles the
 * document number, fills the header and writes each line as an unsaved line under that number; the
 * function of the same name without Draft saves that draft. Transfers and stocktakes take their
 * header as arguments and always get the next number for their date.
 */
#include "ShopBuilder.h"
#include "DocumentNumbers.h"
#include "SalesReturnSelection.h"
#include "Sql.h"
#include "StockTables.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "TestSupport.h"
#include "TransferSave.h"
#include "share.h"

namespace ShopBuilder {

void Goods(const GoodsKey& goods, const QString& unit, const QString& origin)
{
    // One insert per call, with no check for an existing row of the same goods key.
    TestWorld::exec(QStringLiteral("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,?,?)"),
                    {goods.spmc, goods.xhgg, goods.ys, unit, origin});
}

namespace {
// Table and column are spliced into the statement text and only the names are bound; an empty list
// inserts nothing.
void names(const char* table, const char* column, const QStringList& names)
{
    for (const QString& n : names)
        TestWorld::exec(QStringLiteral("insert into %1 (%2) values (?)").arg(QLatin1String(table), QLatin1String(column)),
                        {n});
}
}

void Suppliers(const QStringList& n) { names("ghsxx", "ghsmc", n); }
void Customers(const QStringList& n) { names("khxx", "khmc", n); }
void Warehouses(const QStringList& n) { names("ckxx", "ckmc", n); }

void Staff(const QStringList& names)
{
    // Numbering continues from the row count: with two rows already there the first new name gets
    // 3, padded by arg to "003"; the width of 3 is only a minimum, so 1000 comes out as "1000".
    qint64 next = TestWorld::count(QStringLiteral("ygxx")) + 1;
    for (const QString& n : names)
        TestWorld::exec(QStringLiteral("insert into ygxx (gh, xm) values (?, ?)"),
                        {QStringLiteral("%1").arg(next++, 3, 10, QLatin1Char('0')), n});
}

// No where clause, so every baseset row takes the name.
void CompanyName(const QString& name) { TestWorld::exec(QStringLiteral("update baseset set gs_name = ?"), {name}); }

DocumentLine Line(const GoodsKey& goods, const QString& price, qint64 qty, const QString& serials,
                  const QString& supplier, const QString& unit, const QString& origin)
{
    DocumentLine l;
    l.goods = goods;
    l.dw = unit;
    l.cd = origin;
    l.jhj = MoneyValue(price);
    l.sl = qty;
    // Worked out from the converted price, so jhj has to be set first.
    l.zje = LineAmount(l.jhj, qty);
    l.ch = serials;
    l.supplier = supplier;
    return l;
}

namespace {
QString numberOf(const Doc& d, const char* prefix, const char* table, const char* key)
{
    // An empty number takes the next one NextDocumentNumber proposes for the prefix, table and key
    // column on the document's date; a given number is kept, so a test can choose it.
    return d.number.isEmpty() ? NextDocumentNumber(QLatin1String(prefix), QLatin1String(table), QLatin1String(key), d.date)
                              : d.number;
}
QString next(const char* prefix, const char* table, const char* key, const QDate& date)
{
    return NextDocumentNumber(QLatin1String(prefix), QLatin1String(table), QLatin1String(key), date);
}

// The header fields every document's draft names alike.
template <class Draft>
void fillHeader(Draft& s, const Doc& d)
{
    // The operator comes from the last TestWorld::login, not from the Doc.
    s.operatorName = CurrentOperator;
    s.date = d.date;
    s.warehouse = d.warehouse;
    s.handler = d.handler;
    s.mode = d.mode;
    s.partial = MoneyValue(d.partial);
    s.note = d.note;
    s.computerName = d.computerName;
}
}

StockInResult StockIn(const QList<DocumentLine>& lines, const Doc& d) { return StockInSave::Save(StockInDraft(lines, d)); }

StockInDocument StockInDraft(const QList<DocumentLine>& lines, const Doc& d)
{
    StockInDocument s;
    // Settled before the lines, which are written under it.
    s.number = numberOf(d, "RK", "rkd", "rkid");
    s.paymentNumber = next("FK", "ghsyfkinfo", "fkid", d.date);
    fillHeader(s, d);
    s.supplier = d.partner;
    for (const DocumentLine& l : lines)
        StockInSave::AddUnsavedLine(s.number, l, d.computerName);
    return s;
}

PurchaseReturnResult PurchaseReturn(const QList<DocumentLine>& lines, const Doc& d)
{
    return PurchaseReturnSave::Save(PurchaseReturnDraft(lines, d));
}

PurchaseReturnDocument PurchaseReturnDraft(const QList<DocumentLine>& lines, const Doc& d)
{
    PurchaseReturnDocument s;
    s.number = numberOf(d, "TH", "thd", "thid");
    s.refundNumber = next("TK", "ghsytkinfo", "tkid", d.date);
    fillHeader(s, d);
    s.supplier = d.partner;
    for (const DocumentLine& l : lines)
        PurchaseReturnSave::AddUnsavedLine(s.number, l, d.computerName);
    return s;
}

SalesResult Sale(const QList<DocumentLine>& lines, const Doc& d) { return SalesSave::Save(SaleDraft(lines, d)); }

SalesDocument SaleDraft(const QList<DocumentLine>& lines, const Doc& d)
{
    SalesDocument s;
    s.number = numberOf(d, "XS", "xsd", "xsid");
    s.receiptNumber = next("SK", "khyskinfo", "skid", d.date);
    fillHeader(s, d);
    s.customer = d.partner;
    s.type = d.type;
    for (const DocumentLine& l : lines)
        SalesSave::AddUnsavedLine(s.number, l, d.computerName);
    return s;
}

QList<qint64> SalesRecords(const QString& sale)
{
    QList<qint64> ids;
    // Ordered by ID ascending; a sale with no records gives an empty list.
    for (const QVariantList& r : Sql::rows(QStringLiteral("select ID from xsjl where xsid = ? order by ID"), {sale}))
        ids << r[0].toLongLong();
    return ids;
}

SalesReturnResult SalesReturn(const QList<ReturnPick>& picks, const Doc& d)
{
    return SalesReturnSave::Save(SalesReturnDraft(picks, d));
}

SalesReturnDocument SalesReturnDraft(const QList<ReturnPick>& picks, const Doc& d)
{
    SalesReturnDocument s;
    s.number = numberOf(d, "TS", "xsthd", "tsid");
    s.paymentNumber = next("FK", "khyfkinfo", "fkid", d.date);
    s.date = d.date;
    s.customer = d.partner;
    s.warehouse = d.warehouse;
    s.handler = d.handler;
    s.mode = d.mode;
    s.partial = MoneyValue(d.partial);
    s.note = d.note;
    s.computerName = d.computerName;
    // Through the goods selection as its dialogs leave it: a candidate per
    // record, copied into the unsaved lines of the number.
    for (const ReturnPick& p : picks) {
        const auto r = SalesReturnSelection::Record(p.record);
        // A pick naming an ID with no sales record stops the build with a DbError naming that ID,
        // before any later pick is added.
        if (!r)
            throw DbError(QStringLiteral("no sales record %1").arg(p.record));
        // The line keeps the record's goods, unit and origin and takes only price, quantity and
        // serials from the pick; its supplier is left empty.
        SalesReturnSelection::AddCandidate(*r, Line(r->goods, p.price, p.sl, p.serials, {}, r->dw, r->cd), s.number,
                                           d.computerName);
    }
    // Called once after the loop, so every pick is already among the candidates it copies from.
    SalesReturnSelection::CopySelectedLines(s.number, d.partner, d.computerName);
    return s;
}

QString Transfer(const QString& source, const QString& target, const QList<DocumentLine>& lines, const QDate& date,
                 const QString& handler, const QString& note)
{
    return TransferSave::Save(TransferDraft(source, target, lines, date, handler, note)).number;
}

TransferDocument TransferDraft(const QString& source, const QString& target, const QList<DocumentLine>& lines,
                               const QDate& date, const QString& handler, const QString& note)
{
    TransferDocument d;
    d.operatorName = CurrentOperator;
    d.number = next("DB", "dbd", "dbid", date);
    d.date = date;
    d.source = source;
    d.target = target;
    d.handler = handler;
    d.note = note;
    for (const DocumentLine& l : lines)
        TransferSave::AddLine(d.number, l, source);
    return d;
}

QString Stocktake(const QString& warehouse, const QList<QPair<GoodsKey, qint64>>& counts, const QDate& date,
                  const QString& counter, const QString& note, const QString& price)
{
    return StocktakeSave::Save(StocktakeDraft(warehouse, counts, date, counter, note, price)).number;
}

StocktakeDocument StocktakeDraft(const QString& warehouse, const QList<QPair<GoodsKey, qint64>>& counts,
                                 const QDate& date, const QString& counter, const QString& note, const QString& price)
{
    StocktakeDocument d;
    d.operatorName = CurrentOperator;
    d.number = next("PD", "pdd", "pddh", date);
    d.date = date;
    d.warehouse = warehouse;
    d.counter = counter;
    d.note = note;
    for (const auto& [goods, counted] : counts) {
        // The goods' unit and origin as the warehouse's stock list shows them.
        const QVariantList g =
            Sql::row(QStringLiteral("select dw, cd from kcxx where pp = ? and xh = ? and ys = ?"), {goods.spmc, goods.xhgg, goods.ys});
        // With no kcxx row for the goods, value() on the empty row gives an empty unit and origin
        // instead of failing; the quantity is 0 because the count goes in separately below.
        StocktakeLine picked = Line(goods, price, 0, {}, {}, g.value(0).toString(), g.value(1).toString());
        // The booked quantity is the warehouse's stock of the goods at the moment the draft is
        // built.
        picked.booked = StockTables::WarehouseQuantity(goods, warehouse);
        StocktakeCount::Count(d.number, warehouse, picked, counted);
    }
    return d;
}

}
