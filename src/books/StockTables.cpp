#include "StockTables.h"
#include "Sql.h"
#include <QRegularExpression>

namespace {
// Texts never go in as NULL: every column is NOT NULL and '' means "none".
QString nn(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
}

namespace StockTables {
QStringList SplitSerials(const QString& ch)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList out;
    for (const QString& part : ch.split(breaks)) {
        const QString s = part.trimmed();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

QString JoinSerials(const QStringList& serials) { return serials.join(QStringLiteral("\r\n")); }

void AddSerial(const GoodsKey& goods, const QString& cd, const QString& serial, const QString& date,
               const QString& warehouse, const QString& supplier)
{
    // The unique index on ch is the final word; the condition turns a duplicate
    // into the shop's own message instead of the database's.
    QSqlQuery q = Sql::exec(QStringLiteral(
        "insert into spch (spmc, xhgg, ys, cd, sl, rq, ch, ck, ghs) "
        "select ?, ?, ?, ?, 1, ?, ?, ?, ? where not exists (select 1 from spch where ch = ?)"),
        {nn(goods.spmc), nn(goods.xhgg), nn(goods.ys), nn(cd), nn(date), nn(serial), nn(warehouse), nn(supplier),
         nn(serial)});
    if (Sql::affected(q) != 1)
        throw DbError(QStringLiteral("串号：") + serial + QStringLiteral("与数据库中已有串号重复！请检查。"));
}

bool SerialInStock(const QString& serial)
{
    return Sql::exists(QStringLiteral("select 1 from spch where ch = ?"), {nn(serial)});
}

GoodsStock ReadGoodsStock(const GoodsKey& goods)
{
    QSqlQuery q = Sql::exec(QStringLiteral("select cbj, kcsl from kcxx where pp = ? and xh = ? and ys = ?"),
                            {nn(goods.spmc), nn(goods.xhgg), nn(goods.ys)});
    GoodsStock s;
    if (q.next()) {
        s.found = true;
        s.cbj = Money::fromVariant(q.value(0));
        s.kcsl = q.value(1).toLongLong();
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

void BookStockIn(const GoodsKey& goods, qint64 quantity, const QString& date, Money price, Money newCost)
{
    Sql::exec(QStringLiteral("update kcxx set kcsl = kcsl + ?, zjjhrq = ?, zjjj = ?, cbj = ? "
                             "where pp = ? and xh = ? and ys = ?"),
              {quantity, nn(date), price.toVariant(), newCost.toVariant(), nn(goods.spmc), nn(goods.xhgg),
               nn(goods.ys)});
}

void AddStock(const GoodsKey& goods, const QString& cd, const QString& dw, qint64 quantity,
              const QString& warehouse, const QString& supplier)
{
    Sql::exec(QStringLiteral("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) values (?,?,?,?,?,?,?,?) "
                             "on conflict (spmc, xhgg, ys, ck, ghs) do update set rksl = rksl + excluded.rksl"),
              {nn(goods.spmc), nn(goods.xhgg), nn(goods.ys), nn(cd), nn(dw), quantity, nn(warehouse), nn(supplier)});
}

void RemoveSerial(const GoodsKey& goods, const QString& serial, const QString& warehouse, const QString& supplier)
{
    QSqlQuery q = Sql::exec(QStringLiteral("delete from spch where ch = ? and spmc = ? and xhgg = ? and ys = ? "
                                           "and ck = ? and ghs = ?"),
                            {nn(serial), nn(goods.spmc), nn(goods.xhgg), nn(goods.ys), nn(warehouse), nn(supplier)});
    if (Sql::affected(q) < 1)
        throw DbError(QStringLiteral("串号：") + serial + QStringLiteral("不在仓库【") + warehouse +
                      QStringLiteral("】供货商【") + supplier + QStringLiteral("】的库存中！请检查。"));
}

void TakeStock(const GoodsKey& goods, qint64 quantity, const QString& warehouse, const QString& supplier)
{
    Sql::exec(QStringLiteral("update sprkinfo set rksl = rksl - ? where spmc = ? and xhgg = ? and ys = ? "
                             "and ck = ? and ghs = ?"),
              {quantity, nn(goods.spmc), nn(goods.xhgg), nn(goods.ys), nn(warehouse), nn(supplier)});
    Sql::exec(QStringLiteral("update kcxx set kcsl = kcsl - ? where pp = ? and xh = ? and ys = ?"),
              {quantity, nn(goods.spmc), nn(goods.xhgg), nn(goods.ys)});
}

void AddJournalRow(const JournalRow& r)
{
    Sql::exec(QStringLiteral("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, "
                             "jsr, czy, ck, ghs, kh, ch) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {nn(r.bj), nn(r.djlx), nn(r.djh), nn(r.kdrq), nn(r.goods.spmc), nn(r.goods.xhgg), nn(r.goods.ys),
               nn(r.dw), nn(r.cd), r.dj.toVariant(), r.sl, r.zje.toVariant(), r.lr.toVariant(), nn(r.jsr), nn(r.czy),
               nn(r.ck), nn(r.ghs), nn(r.kh), nn(r.ch)});
}
}
