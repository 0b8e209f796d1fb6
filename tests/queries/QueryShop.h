#pragma once
// The shop the query tests read, worked out by hand:
//   RK202512200001 2025-12-20 小米供应 → 分店, 李四, on account: 小米14 ×1 at 3000
//   RK202601050001 2026-01-05 华为供应 → 总店, 张三, paid: Mate60 ×2 at 4000 (serials
//                  860001000000011, …012), 数据线 ×10 at 10          (both saved by the stock-in save)
//   TH202601080001 2026-01-08 return of one Mate60 (…012) to 华为供应, refunded 4000
//   XS202601100001 2026-01-10 刘备, 总店, 张三, on account 5050 (3000 received):
//                  Mate60 ×1 at 5000 (profit 1000), 数据线 ×2 at 25 (profit 30)
//   TS202601120001 2026-01-12 刘备 returns one 数据线 (25, profit −15), 李四, paid back
//   XS202601150001 2026-01-15 关羽, 分店, 李四, paid: 小米14 ×1 at 3500 (profit 500)
//   XS202601160001 2026-01-16 关羽, 总店, 张三, a sale without lines or journal rows (200)
// and another computer's unsaved lines under RK202601050001 and XS202601100001,
// which belong to no saved document. Sales and sales returns are seeded as their
// saves leave the journal, headers and lines.
#include "DocumentNumbers.h"
#include "StockInSave.h"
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

inline void stockIn(const QDate& day, const QString& supplier, const QString& warehouse, const QString& handler,
                    const QString& mode, const QList<DocumentLine>& lines)
{
    StockInDocument d;
    d.number = NextDocumentNumber("RK", "rkd", "rkid", day);
    d.paymentNumber = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", day);
    d.date = day;
    d.supplier = supplier;
    d.warehouse = warehouse;
    d.handler = handler;
    d.mode = mode;
    for (const DocumentLine& l : lines)
        StockInSave::AddUnsavedLine(d.number, l);
    StockInSave::Save(d);
}

// One journal row as the saves write it.
inline void journal(const char* bj, const char* djlx, const char* djh, const char* kdrq, const char* spmc,
                    const char* ys, double dj, int sl, double zje, double lr, const char* jsr, const char* ck,
                    const char* ghs, const char* kh, const char* ch = "")
{
    TestWorld::exec("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, jsr, czy, ck, "
                    "ghs, kh, ch) values (?,?,?,?,?,'',?,'台','深圳',?,?,?,?,?,'系统管理员',?,?,?,?)",
                    {QString::fromUtf8(bj), QString::fromUtf8(djlx), QString::fromUtf8(djh), QString::fromUtf8(kdrq),
                     QString::fromUtf8(spmc), QString::fromUtf8(ys), dj, sl, zje, lr, QString::fromUtf8(jsr),
                     QString::fromUtf8(ck), QString::fromUtf8(ghs), QString::fromUtf8(kh), QString::fromUtf8(ch)});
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

    TestWorld::exec("insert into thd (thid, ghs, thck, thrq, tkfs, jsr, bz, czy, ytje, yt, wtje) values "
                    "('TH202601080001','华为供应','总店','2026-01-08','现付','张三','屏幕坏点','店长',4000,4000,0)");
    TestWorld::exec("insert into thinfo (thid, thid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, thrq, jsr, czy, ck, ghs) "
                    "values ('TH202601080001','TH202601080001PC1','Mate60','','黑色','台','深圳',4000,1,4000,"
                    "'860001000000012','2026-01-08','张三','店长','总店','华为供应')");
    journal("tk", "采购退货", "TH202601080001", "2026-01-08", "Mate60", "黑色", 4000, -1, -4000, 0, "张三", "总店",
            "华为供应", "", "860001000000012");

    TestWorld::exec("insert into xsd (xsid, kh, chck, xsrq, fkfs, xslx, jsr, bz, czy, ysje, ys, wsje) values "
                    "('XS202601100001','刘备','总店','2026-01-10','挂帐','零售','张三','','店长',5050,3000,2050),"
                    "('XS202601150001','关羽','分店','2026-01-15','现付','零售','李四','','店长',3500,3500,0),"
                    "('XS202601160001','关羽','总店','2026-01-16','现付','批发','张三','','店长',200,200,0)");
    TestWorld::exec("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, ghs, xsrq, jsr, czy, "
                    "chck, kh) values "
                    "('XS202601100001','XS202601100001PC1','Mate60','','黑色','台','深圳',5000,1,5000,'860001000000011',"
                    "'华为供应','2026-01-10','张三','店长','总店','刘备'),"
                    "('XS202601100001','XS202601100001PC1','数据线','','白色','台','深圳',25,2,50,'','华为供应',"
                    "'2026-01-10','张三','店长','总店','刘备'),"
                    "('XS202601150001','XS202601150001PC1','小米14','','白色','台','深圳',3500,1,3500,"
                    "'860002000000021','小米供应','2026-01-15','李四','店长','分店','关羽')");
    journal("xs", "销售出库", "XS202601100001", "2026-01-10", "Mate60", "黑色", 5000, 1, 5000, 1000, "张三", "总店",
            "华为供应", "刘备", "860001000000011");
    journal("xs", "销售出库", "XS202601100001", "2026-01-10", "数据线", "白色", 25, 2, 50, 30, "张三", "总店", "华为供应",
            "刘备");
    journal("xs", "销售出库", "XS202601150001", "2026-01-15", "小米14", "白色", 3500, 1, 3500, 500, "李四", "分店",
            "小米供应", "关羽", "860002000000021");

    TestWorld::exec("insert into xsthd (tsid, tsrq, kh, shck, fkfs, yfje, yf, wfje, jsr, czy, bz) values "
                    "('TS202601120001','2026-01-12','刘备','总店','现付',25,25,0,'李四','店长','')");
    TestWorld::exec("insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, xsid, gmjsr, chck, "
                    "tsrq, thjsr, czy, shck, kh) values ('TS202601120001','TS202601120001PC1','数据线','','白色','台',"
                    "'深圳',25,1,25,'','XS202601100001','张三','总店','2026-01-12','李四','店长','总店','刘备')");
    journal("ts", "销售退货", "TS202601120001", "2026-01-12", "数据线", "白色", 25, -1, -25, -15, "李四", "总店",
            "华为供应", "刘备");

    // Another computer is entering documents under numbers already saved here.
    TestWorld::exec("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch) values "
                    "('RK202601050001','RK202601050001PC2','草稿机','','红色','台','深圳',999,9,8991,'')");
    TestWorld::exec("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch) values "
                    "('XS202601100001','XS202601100001PC2','草稿机','','红色','台','深圳',999,9,8991,'')");
}
}
