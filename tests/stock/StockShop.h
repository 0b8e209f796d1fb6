/*
 * Builds a small shared shop for the stock tests, plus helpers to inspect it. open() inserts
 * goods, suppliers, warehouses and one staff member, then posts two stock-ins through ShopBuilder
 * using lines made by line(). stockRows() and snapshot() read the stock rows, serials, quantities,
 * document counts and baseset values into one string, so a test can compare them before and after
 * a refused document. The draft helpers leave unsaved lines under the other computer's name,
 * kOther.
 */
#pragma once
// A small shop for the stock tests: two suppliers delivered phones (with serials)
// and chargers into 总店 through real stock-ins, 华为代理 first:
//   华为Mate60  华为代理 S01 S02   天音通信 S03
//   充电器      华为代理 5         天音通信 4
// 分店 holds nothing yet.
#include "DocumentNumbers.h"
#include "Sql.h"
#include "StockTables.h"
#include "StocktakeSave.h"
#include "TransferSave.h"
#include "ShopBuilder.h"
#include "TestSupport.h"
#include <QDate>

namespace StockShop {
inline const QDate kDay(2026, 1, 20);
inline const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
inline const GoodsKey kCharger{QStringLiteral("充电器"), QStringLiteral("66W"), QStringLiteral("白色")};

inline DocumentLine line(const GoodsKey& g, qint64 qty, const QString& serials = {}, const char* price = "100")
{
    DocumentLine l;
    l.goods = g;
    // The unit is chosen by goods name: chargers get 个, and every other goods item gets 台.
    l.dw = g.spmc == kCharger.spmc ? QStringLiteral("个") : QStringLiteral("台");
    l.cd = QStringLiteral("深圳");
    l.jhj = MoneyValue(price);
    l.sl = qty;
    // The total is price times quantity, so line(kCharger, 5, {}, "40") carries 200.
    l.zje = l.jhj * qty;
    l.ch = serials;
    return l;
}

inline void stockIn(const QString& supplier, const QList<DocumentLine>& lines)
{
    ShopBuilder::StockIn(lines, {.date = kDay, .partner = supplier});
}

inline void open()
{
    // The kcxx rows start without a quantity, and their stock comes only from the two stock-ins
    // below.
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳'), (?,?,?,'个','深圳')",
                    {kPhone.spmc, kPhone.xhgg, kPhone.ys, kCharger.spmc, kCharger.xhgg, kCharger.ys});
    TestWorld::exec("insert into ghsxx (ghsmc) values ('华为代理'), ('天音通信')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001', '李四')");
    // Serials are separated by CRLF, and their count matches the quantity: two serials for 2
    // phones.
    stockIn(QStringLiteral("华为代理"), {line(kPhone, 2, "S01\r\nS02", "3000"), line(kCharger, 5, {}, "40")});
    stockIn(QStringLiteral("天音通信"), {line(kPhone, 1, "S03", "3100"), line(kCharger, 4, {}, "42")});
}

// Every stock row as "warehouse/supplier/goods=quantity", sorted.
inline QStringList stockRows()
{
    QStringList out;
    QSqlQuery q = Sql::exec(QStringLiteral("select ck, ghs, spmc, rksl from sprkinfo"));
    while (q.next())
        out << q.value(0).toString() + u'/' + q.value(1).toString() + u'/' + q.value(2).toString() + u'=' +
                   q.value(3).toString();
    out.sort();
    return out;
}

// What a refused document must leave as it was.
inline QString snapshot()
{
    QStringList s = stockRows();
    // The subquery orders by serial, so the concatenated list does not depend on insertion order.
    s << TestWorld::scalar("select group_concat(ch || ck || ghs) from (select * from spch order by ch)").toString();
    s << TestWorld::scalar("select group_concat(kcsl) from kcxx").toString();
    for (const char* t : {"dbd", "pdd", "spzhd"})
        s << QString::number(TestWorld::count(t));
    // DB_Max and PD_Max are part of the snapshot, so a refused document that changed either one
    // makes the comparison fail.
    s << TestWorld::scalar("select DB_Max || '/' || PD_Max from baseset").toString();
    return s.join(u';');
}

inline const QString kOther = QStringLiteral("OTHERPC");

inline QString savedTransfer(const QString& source, const QString& target, const QList<DocumentLine>& lines,
                             const QDate& date = kDay, const QString& handler = QStringLiteral("李四"),
                             const QString& note = QStringLiteral("补分店货"))
{
    return ShopBuilder::Transfer(source, target, lines, date, handler, note);
}

// A stocktaking of the warehouse with each goods item counted as given.
inline QString savedStocktake(const QString& warehouse, const QList<QPair<GoodsKey, qint64>>& counts,
                              const QDate& date = kDay, const QString& counter = QStringLiteral("李四"),
                              const QString& note = QStringLiteral("月末盘点"))
{
    return ShopBuilder::Stocktake(warehouse, counts, date, counter, note);
}

// A line another computer keeps unsaved under a saved document's number.
inline void transferDraft(const QString& number, const DocumentLine& l)
{
    TransferSave::AddLine(number, l, QStringLiteral("总店"), kOther);
}
inline void stocktakeDraft(const QString& number, const GoodsKey& g, qint64 counted)
{
    StocktakeLine picked = line(g, 0, {}, "40");
    // The booked figure is 总店's quantity at the time the draft is made, not at save time.
    picked.booked = StockTables::WarehouseQuantity(g, QStringLiteral("总店"));
    // AddUnsavedLine returns the row ID that the update below uses to set the counted figures.
    const qint64 id = StocktakeSave::AddUnsavedLine(number, picked, kOther);
    // The surplus or loss is counted minus booked: a count of 0 against 3 booked writes -3.
    TestWorld::exec("update pddinfo set pdck = '总店', pdsl = ?, yksl = ? where ID = ?",
                    {counted, counted - picked.booked, id});
}
}
