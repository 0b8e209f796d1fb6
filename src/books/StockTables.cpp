#include "StockTables.h"
#include "EntryOrder.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
QVariantList goodsValues(const GoodsKey& g) { return {Sql::text(g.spmc), Sql::text(g.xhgg), Sql::text(g.ys)}; }
QVariantList stockRow(const GoodsKey& g, const QString& warehouse, const QString& supplier)
{
    return goodsValues(g) + QVariantList{Sql::text(warehouse), Sql::text(supplier)};
}

// The refusals of goods leaving a stock row, as the save and the checks before it word them.
QString serialNotThere(const QString& serial, const QString& warehouse, const QString& supplier)
{
    return QStringLiteral("串号：") + serial + QStringLiteral("不在仓库【") + warehouse + QStringLiteral("】供货商【") +
           supplier + QStringLiteral("】的库存中！请检查。");
}
QString stockShort(const GoodsKey& goods, qint64 quantity, const QString& warehouse, const QString& supplier)
{
    return QStringLiteral("商品：") + goods.spmc + QStringLiteral("在仓库【") + warehouse + QStringLiteral("】供货商【") +
           supplier + QStringLiteral("】的库存不足") + QString::number(quantity) + QStringLiteral("！请检查。");
}

[[noreturn]] void goodsMissing(const GoodsKey& g)
{
    throw DbError(QStringLiteral("商品：") + g.spmc + QStringLiteral("不在商品资料中！请检查。"));
}
}

namespace StockTables {
QStringList SplitSerials(const QString& ch)
{
    // CR and LF each end a line: the empty line between the two of a CR LF is dropped
    // with the other blank ones.
    QStringList out;
    const QStringView text(ch);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        const QStringView s = text.mid(start, i - start).trimmed();
        if (!s.isEmpty())
            out << s.toString();
        start = i + 1;
    }
    return out;
}

QString JoinSerials(const QStringList& serials) { return serials.join(QStringLiteral("\r\n")); }

namespace {
QString places(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); }
QVariant noSerial() { return QVariant(QMetaType::fromType<QString>()); }   // NULL: matches nothing
// The key of the serial column ch, as the indexes of the serials hold it.
const QString& chKey()
{
    static const QString key = Sql::SerialKeyOf(QStringLiteral("ch"));
    return key;
}
// The serials' keys, for "serial_key(ch) in (select value ->> 0 from json_each(?))".
QString keysJson(const QStringList& serials)
{
    QList<QVariantList> rows;
    rows.reserve(serials.size());
    for (const QString& s : serials)
        rows << QVariantList{SerialKey(s)};
    return Sql::jsonRows(rows);
}
}

QString EnteredSerial(const QString& typed) { return NarrowText(TrimBlanks(typed)); }

QString SerialCondition(const QString& column) { return Sql::SerialKeyOf(column) + QStringLiteral(" = ?"); }

QVariantList SerialValues(const QString& serial) { return {SerialKey(serial)}; }

QString SerialPartCondition(const QString& column) { return Sql::SerialPartOf(column); }

QVariantList SerialPartValues(const QString& typed) { return {SerialKey(typed)}; }

bool CarriesSerials(const GoodsKey& goods)
{
    // Both look-ups read an index of the goods: the serials in stock, and the
    // journal lines that carried serials; one statement asks both.
    return Sql::scalar(QStringLiteral("select exists (select 1 from spch where spmc = ? and xhgg = ? and ys = ?) or "
                                      "exists (select 1 from spzhd where spmc = ? and xhgg = ? and ys = ? and ch <> '')"),
                       goodsValues(goods) + goodsValues(goods))
        .toBool();
}

QList<bool> CarrySerials(const QList<GoodsKey>& goods)
{
    // A goods item a statement, the same one for all: a statement over the list
    // took longer to prepare than the look-ups to run, and its text changed with
    // the number of goods.
    QList<bool> out;
    out.reserve(goods.size());
    for (const GoodsKey& g : goods)
        out << CarriesSerials(g);
    return out;
}

QString SerialGoods()
{
    return QStringLiteral("select spmc, xhgg, ys from spch union select spmc, xhgg, ys from spzhd where ch <> ''");
}

SerialStock SerialStockOf(const GoodsKey& goods)
{
    if (CarriesSerials(goods))
        return SerialStock::WithSerials;
    // Stock rows through the goods' index; a row at 0 holds nothing.
    return Sql::exists(QStringLiteral("select 1 from sprkinfo where spmc = ? and xhgg = ? and ys = ? and rksl <> 0"),
                       goodsValues(goods))
               ? SerialStock::WithoutSerials
               : SerialStock::Either;
}

QList<SerialStock> SerialStocks(const QList<GoodsKey>& goods)
{
    // A goods item a statement, as CarrySerials asks them.
    QList<SerialStock> out;
    out.reserve(goods.size());
    for (const GoodsKey& g : goods)
        out << SerialStockOf(g);
    return out;
}

QString MixedStockRefusal(const GoodsKey& goods, SerialStock stock, bool withSerials)
{
    QString why;
    if (withSerials && stock == SerialStock::WithoutSerials)
        why = QStringLiteral("已有不带手机串号的库存，");
    else if (!withSerials && stock == SerialStock::WithSerials)
        why = QStringLiteral("已是有手机串号的商品，");
    else
        return {};
    return QStringLiteral("商品：") + goods.spmc + why +
           QStringLiteral("同一商品的库存不能既有带串号的又有不带串号的！请检查。");
}

void AddSerial(const GoodsKey& goods, const QString& cd, const QString& serial, const QString& date,
               const QString& warehouse, const QString& supplier)
{
    // The look-up for the same serial is part of the insert: no row is added when
    // it is in stock under any spelling, and the shop's own message says so.
    static const QString sql = QStringLiteral("insert into spch (spmc, xhgg, ys, cd, sl, rq, ch, ck, ghs) "
                                              "select ?, ?, ?, ?, 1, ?, ?, ?, ? where not exists "
                                              "(select 1 from spch where %1)")
                                   .arg(SerialCondition(QStringLiteral("ch")));
    const int added = Sql::run(sql, goodsValues(goods) + QVariantList{Sql::text(cd), Sql::text(date), Sql::text(serial),
                                                                      Sql::text(warehouse), Sql::text(supplier)} +
                                        SerialValues(serial));
    if (added != 1)
        throw DbError(QStringLiteral("串号：") + serial + QStringLiteral("与数据库中已有串号重复！请检查。"));
}

bool SerialInStock(const QString& serial)
{
    return Sql::exists(QStringLiteral("select 1 from spch where ") + SerialCondition(QStringLiteral("ch")),
                       SerialValues(serial));
}

QString FirstSerialInStock(const QStringList& serials)
{
    // Twenty serials a statement; one statement text for every batch, the places
    // of a short batch NULL.
    constexpr int kBatch = 20;
    static const QString sql = QStringLiteral("select ch from spch where %1 in (%2)").arg(chKey(), places(kBatch));
    QSet<QString> found;
    for (qsizetype from = 0; from < serials.size(); from += kBatch) {
        QVariantList values;
        values.reserve(kBatch);
        for (qsizetype i = from; i < from + kBatch; ++i)
            values << (i < serials.size() ? QVariant(SerialKey(serials[i])) : noSerial());
        for (const QVariantList& r : Sql::rows(sql, values))
            found.insert(SerialKey(r[0].toString()));
    }
    for (const QString& s : serials)
        if (found.contains(SerialKey(s)))
            return s;
    return {};
}

GoodsStock ReadGoodsStock(const GoodsKey& goods)
{
    const QVariantList row =
        Sql::row(QStringLiteral("select cbj, kcsl from kcxx where pp = ? and xh = ? and ys = ?"), goodsValues(goods));
    GoodsStock s;
    if (!row.isEmpty()) {
        s.found = true;
        s.cbj = Money::fromVariant(row[0]);
        s.kcsl = row[1].toLongLong();
    }
    return s;
}

Money MovingAverageCost(Money oldCost, qint64 stockBefore, Money amount, qint64 quantity, Money price)
{
    if (stockBefore == 0)
        return price;
    const qint64 divisor = quantity + stockBefore;
    if (divisor == 0)
        throw DbError(QStringLiteral("库存数量为零，无法计算成本价！"));
    return (amount + oldCost * stockBefore) / divisor;
}

Money CostBeforeStockIn(Money cost, qint64 stock, Money amount, qint64 quantity)
{
    if (quantity >= stock)
        return Money();
    const Money before = (cost * stock - amount) / (stock - quantity);
    return before < Money() ? cost : before;
}

void BookStockIn(const GoodsKey& goods, qint64 quantity, const QString& date, Money price, Money newCost)
{
    if (Sql::run(QStringLiteral("update kcxx set kcsl = kcsl + ?, zjjhrq = ?, zjjj = ?, cbj = ? "
                                "where pp = ? and xh = ? and ys = ?"),
                 QVariantList{quantity, Sql::text(date), price.toVariant(), newCost.toVariant()} + goodsValues(goods)) != 1)
        goodsMissing(goods);
}

void AddGoodsQuantity(const GoodsKey& goods, qint64 quantity)
{
    if (Sql::run(QStringLiteral("update kcxx set kcsl = kcsl + ? where pp = ? and xh = ? and ys = ?"),
                 QVariantList{quantity} + goodsValues(goods)) != 1)
        goodsMissing(goods);
}

void AddStock(const GoodsKey& goods, const QString& cd, const QString& dw, qint64 quantity,
              const QString& warehouse, const QString& supplier)
{
    Sql::run(QStringLiteral("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) values (?,?,?,?,?,?,?,?) "
                            "on conflict (spmc, xhgg, ys, ck, ghs) do update set rksl = rksl + excluded.rksl"),
             goodsValues(goods) + QVariantList{Sql::text(cd), Sql::text(dw), quantity, Sql::text(warehouse),
                                               Sql::text(supplier)});
}

QString RemoveSerial(const GoodsKey& goods, const QString& serial, const QString& warehouse, const QString& supplier)
{
    // One row, found by the serial's index ("+" keeps the goods' index out): books
    // of an earlier version may hold the same serial twice.
    static const QString sql = QStringLiteral("delete from spch where ID = (select ID from spch where %1 = ? and "
                                              "+spmc = ? and +xhgg = ? and +ys = ? and +ck = ? and +ghs = ? limit 1) "
                                              "returning ch")
                                   .arg(chKey());
    const QList<QVariantList> removed =
        Sql::rows(sql, QVariantList{SerialKey(serial)} + stockRow(goods, warehouse, supplier));
    if (removed.isEmpty())
        throw DbError(serialNotThere(serial, warehouse, supplier));
    return removed[0][0].toString();
}

qint64 WarehouseStock(const GoodsKey& goods, const QString& warehouse, const QString& supplier)
{
    return Sql::scalar(QStringLiteral("select coalesce(sum(rksl), 0) from sprkinfo where spmc = ? and xhgg = ? and ys = ? "
                                      "and ck = ? and ghs = ?"),
                       stockRow(goods, warehouse, supplier))
        .toLongLong();
}

QStringList SerialsInStock(const GoodsKey& goods, const QString& warehouse, const QString& supplier)
{
    QStringList out;
    for (const QVariantList& r : Sql::rows(QStringLiteral("select ch from spch where spmc = ? and xhgg = ? and ys = ? "
                                                          "and ck = ? and ghs = ? order by ID"),
                                           stockRow(goods, warehouse, supplier)))
        out << r[0].toString();
    return out;
}

QString TakeRefusal(const GoodsKey& goods, const QStringList& serials, qint64 quantity, const QString& warehouse,
                    const QString& supplier)
{
    // Found by the serials' index ("+" keeps the goods' index, every phone of
    // the goods in the warehouse, out).
    constexpr int kBatch = 50;
    static const QString sql = QStringLiteral("select ch from spch where +spmc = ? and +xhgg = ? and +ys = ? "
                                              "and +ck = ? and +ghs = ? and %1 in (%2)")
                                   .arg(chKey(), places(kBatch));
    QSet<QString> there;
    for (qsizetype from = 0; from < serials.size(); from += kBatch) {
        QVariantList values = stockRow(goods, warehouse, supplier);
        for (qsizetype i = from; i < from + kBatch; ++i)
            values << (i < serials.size() ? QVariant(SerialKey(serials[i])) : noSerial());
        for (const QVariantList& r : Sql::rows(sql, values))
            there.insert(SerialKey(r[0].toString()));
    }
    for (const QString& s : serials)
        if (!there.contains(SerialKey(s)))
            return serialNotThere(s, warehouse, supplier);
    if (WarehouseStock(goods, warehouse, supplier) < quantity)
        return stockShort(goods, quantity, warehouse, supplier);
    return {};
}

void TakeStock(const GoodsKey& goods, qint64 quantity, const QString& warehouse, const QString& supplier)
{
    TakeWarehouseStock(goods, quantity, warehouse, supplier, false);
    TakeGoodsTotal(goods, quantity);
}

void TakeWarehouseStock(const GoodsKey& goods, qint64 quantity, const QString& warehouse, const QString& supplier,
                        bool removeEmptyRow)
{
    // The condition on the quantity makes the check and the change one statement.
    const QVariantList where = stockRow(goods, warehouse, supplier);
    if (Sql::run(QStringLiteral("update sprkinfo set rksl = rksl - ? where spmc = ? and xhgg = ? and ys = ? "
                                "and ck = ? and ghs = ? and rksl >= ?"),
                 QVariantList{quantity} + where + QVariantList{quantity}) != 1)
        throw DbError(stockShort(goods, quantity, warehouse, supplier));
    if (removeEmptyRow)
        Sql::run(QStringLiteral("delete from sprkinfo where spmc = ? and xhgg = ? and ys = ? and ck = ? and ghs = ? "
                                "and rksl = 0"),
                 where);
}

void TakeGoodsTotal(const GoodsKey& goods, qint64 quantity, std::optional<Money> newCost)
{
    const QString sql = newCost ? QStringLiteral("update kcxx set kcsl = kcsl - ?, cbj = ? where pp = ? and xh = ? "
                                                 "and ys = ? and kcsl >= ?")
                                : QStringLiteral("update kcxx set kcsl = kcsl - ? where pp = ? and xh = ? and ys = ? "
                                                 "and kcsl >= ?");
    QVariantList values{quantity};
    if (newCost)
        values << newCost->toVariant();
    if (Sql::run(sql, values + goodsValues(goods) + QVariantList{quantity}) != 1)
        throw DbError(QStringLiteral("商品：") + goods.spmc + QStringLiteral("的库存总数不足") +
                      QString::number(quantity) + QStringLiteral("！请检查。"));
}

namespace {
// The goods item's supplier rows in the warehouse in entry order: entry, ghs,
// rksl. Read through the goods' index and put in order here: asked to sort by
// entry order, the database would walk the whole table in that order instead.
QList<QVariantList> entryRows(const GoodsKey& goods, const QString& warehouse)
{
    static const QString sql = QStringLiteral("select %1, ghs, rksl from sprkinfo where spmc = ? and xhgg = ? "
                                              "and ys = ? and ck = ?")
                                   .arg(Sql::EntryOrder());
    QList<QVariantList> rows = Sql::rows(sql, goodsValues(goods) << Sql::text(warehouse));
    std::sort(rows.begin(), rows.end(),
              [](const QVariantList& a, const QVariantList& b) { return a[0].toLongLong() < b[0].toLongLong(); });
    return rows;
}
}

QList<SupplierStock> WarehouseRows(const GoodsKey& goods, const QString& warehouse)
{
    QList<SupplierStock> out;
    for (const QVariantList& r : entryRows(goods, warehouse))
        out << SupplierStock{r[1].toString(), r[2].toLongLong()};
    return out;
}

qint64 WarehouseQuantity(const GoodsKey& goods, const QString& warehouse)
{
    return Sql::scalar(QStringLiteral("select coalesce(sum(rksl), 0) from sprkinfo where spmc = ? and xhgg = ? "
                                      "and ys = ? and ck = ?"),
                       goodsValues(goods) + QVariantList{Sql::text(warehouse)})
        .toLongLong();
}

QString TooLittleToDraw(const GoodsKey& goods, qint64 quantity, const QString& warehouse)
{
    return QStringLiteral("商品：") + goods.spmc + QStringLiteral("在仓库【") + warehouse +
           QStringLiteral("】的库存不足") + QString::number(quantity) + QStringLiteral("！请检查。");
}

QList<SupplierStock> StockToDraw(const GoodsKey& goods, qint64 quantity, const QString& warehouse)
{
    QList<SupplierStock> parts;
    qint64 left = quantity;
    for (const SupplierStock& row : WarehouseRows(goods, warehouse)) {
        if (left == 0)
            break;
        if (row.quantity <= 0)
            continue;
        const qint64 take = std::min(left, row.quantity);
        parts << SupplierStock{row.supplier, take};
        left -= take;
    }
    if (left > 0)
        throw DbError(TooLittleToDraw(goods, quantity, warehouse));
    return parts;
}

namespace {
// Serials go into a statement up to twenty at a time, with as many places as the
// batch has serials: a line of three phones binds three keys, not twenty.
constexpr int kSerialBatch = 20;
qsizetype batchSize(const QStringList& serials, qsizetype from)
{
    return std::min<qsizetype>(kSerialBatch, serials.size() - from);
}
QVariantList keyBatch(const QStringList& serials, qsizetype from)
{
    QVariantList values;
    const qsizetype n = batchSize(serials, from);
    values.reserve(n);
    for (qsizetype i = from; i < from + n; ++i)
        values << QVariant(SerialKey(serials[i]));
    return values;
}
[[noreturn]] void serialNotThere(const QString& serial, const QString& warehouse)
{
    throw DbError(QStringLiteral("串号：") + serial + QStringLiteral("不在仓库【") + warehouse +
                  QStringLiteral("】的库存中！请检查。"));
}
}

bool SerialPlace::of(const GoodsKey& g, const QString& w) const
{
    auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    return same(goods.spmc, g.spmc) && same(goods.xhgg, g.xhgg) && same(goods.ys, g.ys) && same(warehouse, w);
}

QHash<QString, SerialPlace> SerialPlaces(const QStringList& serials)
{
    // Looked up by the serials' own index, all in one statement; goods and
    // warehouse are the caller's to compare (SerialPlace::of).
    static const QString sql = QStringLiteral("select ch, ghs, spmc, xhgg, ys, ck from spch where %1 in "
                                              "(select value ->> 0 from json_each(?))")
                                   .arg(chKey());
    QHash<QString, SerialPlace> found;
    if (serials.isEmpty())
        return found;
    for (const QVariantList& r : Sql::rows(sql, {keysJson(serials)}))
        found.insert(SerialKey(r[0].toString()),
                     SerialPlace{{r[2].toString(), r[3].toString(), r[4].toString()}, r[5].toString(),
                                 r[1].toString()});
    return found;
}

QList<QPair<QString, QString>> SerialsIn(const GoodsKey& goods, const QString& warehouse, const QStringList& serials)
{
    const QHash<QString, SerialPlace> found = SerialPlaces(serials);
    QList<QPair<QString, QString>> out;
    for (const QString& s : serials) {
        const auto it = found.constFind(SerialKey(s));
        if (it != found.cend() && it->of(goods, warehouse))
            out.append({s, it->supplier});
    }
    return out;
}

QList<SupplierStock> MoveSerials(const GoodsKey& goods, const QStringList& serials, const QString& from,
                                 const QString& to, QStringList* asStocked)
{
    // One statement moves a batch and names the supplier of each phone moved: the
    // serial's row of these goods in `from`, compared as the table compares texts.
    // A serial it finds no row for refuses the move, and the save's transaction
    // takes back what the statement moved. The rows are found by the serials'
    // index: "+" keeps the goods' index (all their phones in the warehouse) out.
    QHash<QString, QPair<QString, QString>> moved;   // key -> serial as stocked, supplier
    qsizetype rows = 0;
    for (qsizetype at = 0; at < serials.size(); at += kSerialBatch) {
        const QString sql = QStringLiteral("update spch set ck = ? where %1 in (%2) and +spmc = ? and +xhgg = ? "
                                           "and +ys = ? and +ck = ? returning ch, ghs")
                                .arg(chKey(), places(batchSize(serials, at)));
        for (const QVariantList& r : Sql::rows(sql, QVariantList{Sql::text(to)} + keyBatch(serials, at) +
                                                        goodsValues(goods) + QVariantList{Sql::text(from)})) {
            moved.insert(SerialKey(r[0].toString()), {r[0].toString(), r[1].toString()});
            ++rows;
        }
    }
    QList<QPair<QString, QString>> there;
    for (const QString& s : serials) {
        const auto it = moved.constFind(SerialKey(s));
        if (it == moved.cend())
            serialNotThere(s, from);
        there.append({s, it->second});
        if (asStocked)
            *asStocked << it->first;
    }
    if (rows != serials.size())   // a serial twice in the list
        serialNotThere(serials.last(), from);
    QList<SupplierStock> bySupplier;
    for (const auto& [serial, supplier] : there) {
        auto it = std::find_if(bySupplier.begin(), bySupplier.end(),
                               [&](const SupplierStock& p) { return p.supplier == supplier; });
        if (it == bySupplier.end())
            bySupplier << SupplierStock{supplier, 1};
        else
            ++it->quantity;
    }
    return bySupplier;
}

void MoveStock(const GoodsKey& goods, const QString& cd, const QString& dw, qint64 quantity, const QString& from,
               const QString& to, const QString& supplier)
{
    TakeWarehouseStock(goods, quantity, from, supplier, false);
    AddStock(goods, cd, dw, quantity, to, supplier);
}

namespace {
// Texts as the tables' NOCASE columns compare them: ASCII letters without regard
// to case, everything else exactly.
bool sameNoCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}
}

StockDraws::StockDraws(const QList<GoodsKey>& goods, const QString& warehouse)
    : goods_(goods), warehouse_(warehouse), rowsOf_(goods.size())
{
    // A goods item a statement, the same one for all, as WarehouseRows reads
    // them. Goods named twice (whatever their case) share their rows.
    QHash<qint64, qsizetype> known;   // entry -> row
    for (qsizetype i = 0; i < goods.size(); ++i) {
        for (const QVariantList& r : entryRows(goods[i], warehouse)) {
            const qint64 entry = r[0].toLongLong();
            auto it = known.constFind(entry);
            if (it == known.cend()) {
                it = known.insert(entry, rows_.size());
                rows_ << Row{entry, r[1].toString(), r[2].toLongLong(), i};
            }
            rowsOf_[i] << it.value();
        }
    }
}

QList<SupplierStock> StockDraws::toDraw(qsizetype i, qint64 quantity) const
{
    QList<SupplierStock> parts;
    qint64 left = quantity;
    for (qsizetype k : rowsOf_[i]) {
        const Row& row = rows_[k];
        if (left == 0)
            break;
        if (row.left <= 0)
            continue;
        const qint64 take = std::min(left, row.left);
        parts << SupplierStock{row.supplier, take};
        left -= take;
    }
    if (left > 0)
        throw DbError(TooLittleToDraw(goods_[i], quantity, warehouse_));
    return parts;
}

void StockDraws::take(qsizetype i, qint64 quantity, const QString& supplier)
{
    for (qsizetype k : rowsOf_[i])
        if (sameNoCase(rows_[k].supplier, supplier)) {
            if (rows_[k].left < quantity)
                break;
            rows_[k].left -= quantity;
            taken_.append({k, quantity});
            return;
        }
    throw DbError(stockShort(goods_[i], quantity, warehouse_, supplier));
}

void StockDraws::write() const
{
    // A row taken from twice goes down by both at once.
    QList<qsizetype> order;
    QHash<qsizetype, qint64> total;
    for (const auto& [k, quantity] : taken_) {
        if (!total.contains(k))
            order << k;
        total[k] += quantity;
    }
    // A row a statement, the same one for every row: a statement over all of
    // them took longer to prepare than the rows to write, and its text changed
    // with their number.
    static const QString sql = QStringLiteral("update sprkinfo set rksl = rksl - ? where %1 = ? and rksl >= ?")
                                   .arg(Sql::EntryOrder());
    for (const qsizetype k : order) {
        const Row& r = rows_[k];
        if (Sql::run(sql, {total[k], r.entry, total[k]}) != 1)   // the row changed since it was read
            throw DbError(stockShort(goods_[r.goods], total[k], warehouse_, r.supplier));
    }
}

void AddStocks(const QList<StockArrival>& parts, const QString& warehouse)
{
    // A statement a part, prepared once: one statement of many rows took longer
    // to prepare than all its rows to write one by one.
    for (const StockArrival& p : parts)
        AddStock(p.goods, p.cd, p.dw, p.quantity, warehouse, p.supplier);
}

void AddJournalRow(const JournalRow& r)
{
    Sql::run(QStringLiteral("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, "
                            "jsr, czy, ck, ghs, kh, ch) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             QVariantList{Sql::text(r.bj), Sql::text(r.djlx), Sql::text(r.djh), Sql::text(r.kdrq)} +
                 goodsValues(r.goods) +
                 QVariantList{Sql::text(r.dw), Sql::text(r.cd), r.dj.toVariant(), r.sl, r.zje.toVariant(),
                              r.lr.toVariant(), Sql::text(r.jsr), Sql::text(r.czy), Sql::text(r.ck), Sql::text(r.ghs),
                              Sql::text(r.kh), Sql::text(r.ch)});
}

int RemoveJournalRows(const QString& mark, const QString& number)
{
    return Sql::run(QStringLiteral("delete from spzhd where bj = ? and djh = ?"), {Sql::text(mark), Sql::text(number)});
}
}
