#pragma once
// The shop the query tests read, worked out by hand:
//   RK202512200001 2025-12-20 小米供应 → 分店, 李四, on account: 小米14 ×1 at 3000
//   RK202601050001 2026-01-05 华为供应 → 总店, 张三, paid: Mate60 ×2 at 4000 (serials
//                  860001000000011, …012), 数据线 ×10 at 10
//   TH202601080001 2026-01-08 return of one Mate60 (…012) to 华为供应, refunded 4000
//   XS202601100001 2026-01-10 刘备, 总店, 张三, on account 5050 (3000 received):
//                  Mate60 ×1 at 5000 (profit 1000), 数据线 ×2 at 25 (profit 30)
//   TS202601120001 2026-01-12 刘备 returns one 数据线 (25, profit −15), 李四, paid back
//   XS202601150001 2026-01-15 关羽, 分店, 李四, paid: 小米14 ×1 at 3500 (profit 500)
// all saved by the program's saves (the returns and sales by 店长), and another
// computer's unsaved lines under RK202601050001 and XS202601100001, which belong
// to no saved document. saleWithoutLines() adds
//   XS202601160001 2026-01-16 关羽, 总店, 张三, a sale without lines or journal rows (200).
#include "DocumentNumbers.h"
#include "ShopBuilder.h"
#include "TestSupport.h"
#include "TextUtil.h"

namespace QueryShop {
inline DocumentLine line(const QString& spmc, const QString& xhgg, const QString& ys, const QString& price, qint64 qty,
                         const QString& serials = {})
{
    DocumentLine l;
    l.goods = {spmc, xhgg, ys};
    l.dw = QStringLiteral("台");
    l.cd = QStringLiteral("深圳");
    l.jhj = MoneyValue(price);
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    return l;
}

// The line taken from the supplier's stock.
inline DocumentLine supplied(DocumentLine l, const QString& supplier)
{
    l.supplier = supplier;
    return l;
}

inline void stockIn(const QDate& day, const QString& supplier, const QString& warehouse, const QString& handler,
                    const QString& mode, const QList<DocumentLine>& lines)
{
    ShopBuilder::StockIn(lines, {.date = day, .partner = supplier, .warehouse = warehouse, .handler = handler, .mode = mode});
}

inline void open(TestWorld& w)
{
    w.login();
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ghsxx (ghsmc, pyjm) values ('华为供应','HWGY'), ('小米供应','XMGY')");
    TestWorld::exec("insert into khxx (khmc, pyjm) values ('刘备','LB'), ('关羽','GY')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','张三'), ('002','李四')");
    TestWorld::exec("insert into ys (ys) values ('黑色'), ('白色')");
    TestWorld::exec("update baseset set gs_name='砚澜通讯器材店'");
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values ('小米14','','白色','台','深圳'), "
                    "('Mate60','','黑色','台','深圳'), ('数据线','','白色','台','深圳')");
    stockIn(QDate(2025, 12, 20), "小米供应", "分店", "李四", PayOnAccount, {line("小米14", "", "白色", "3000", 1, "860002000000021")});
    stockIn(QDate(2026, 1, 5), "华为供应", "总店", "张三", PayInFull,
            {line("Mate60", "", "黑色", "4000", 2, "860001000000011\r\n860001000000012"),
             line("数据线", "", "白色", "10", 10)});

    // The returns and sales were entered by 店长.
    w.login(QStringLiteral("店长"));
    ShopBuilder::PurchaseReturn({line("Mate60", "", "黑色", "4000", 1, "860001000000012")},
                                {.date = QDate(2026, 1, 8), .partner = "华为供应", .handler = "张三", .note = "屏幕坏点"});
    const QString sale = ShopBuilder::Sale({supplied(line("Mate60", "", "黑色", "5000", 1, "860001000000011"), "华为供应"),
                                            supplied(line("数据线", "", "白色", "25", 2), "华为供应")},
                                           {.date = QDate(2026, 1, 10), .partner = "刘备", .handler = "张三",
                                            .mode = PayOnAccount, .partial = "3000"})
                             .number;
    ShopBuilder::Sale({supplied(line("小米14", "", "白色", "3500", 1, "860002000000021"), "小米供应")},
                      {.date = QDate(2026, 1, 15), .partner = "关羽", .warehouse = "分店"});
    ShopBuilder::SalesReturn({{ShopBuilder::SalesRecords(sale).value(1), "25", 1}},
                             {.date = QDate(2026, 1, 12), .partner = "刘备"});
    w.login();

    // Another computer is entering documents under numbers already saved here.
    TestWorld::exec("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch) values "
                    "('RK202601050001','RK202601050001PC2','草稿机','','红色','台','深圳',999,9,8991,'')");
    TestWorld::exec("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch) values "
                    "('XS202601100001','XS202601100001PC2','草稿机','','红色','台','深圳',999,9,8991,'')");
}

// A sale header without lines or journal rows (200), as an old database may
// hold one: the lists show it. No save leaves one, so the books check reports
// it; a test takes it away again before checking the books.
inline void saleWithoutLines()
{
    TestWorld::exec("insert into xsd (xsid, kh, chck, xsrq, fkfs, xslx, jsr, bz, czy, ysje, ys, wsje) values "
                    "('XS202601160001','关羽','总店','2026-01-16','现付','批发','张三','','店长',200,200,0)");
}
inline void takeSaleWithoutLinesAway() { TestWorld::exec("delete from xsd where xsid = 'XS202601160001'"); }
}
