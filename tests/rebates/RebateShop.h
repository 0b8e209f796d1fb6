#pragma once
// The shop the price-protection and rebate tests run in: two phones and a case
// bought from 华为代理 on 2026-01-20 and a phone from 二级批发, the cases' cost
// set by hand to 25 (with the freight), so that price protections of up to that
// much per case keep it above 0; 三级代理 and the customers 张先生 and 李女士
// have no books yet.
#include "DocumentNumbers.h"
#include "RebateLines.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "StockStatistics.h"
#include "StockTables.h"
#include "TestSupport.h"
#include "TextUtil.h"
#include "share.h"

namespace RebateShop {
inline const QDate kDay(2026, 1, 20);
inline const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("雅川青")};
inline const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用款"), QStringLiteral("透明")};

inline StockInLine stockLine(const GoodsKey& g, const QString& price, qint64 qty, const QString& serials = {})
{
    StockInLine l;
    l.goods = g;
    l.dw = g.spmc == kCase.spmc ? QStringLiteral("个") : QStringLiteral("台");
    l.cd = QStringLiteral("深圳");
    l.jhj = MoneyValue(price);
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    return l;
}

inline void stockIn(const QDate& day, const QString& supplier, const QList<StockInLine>& lines)
{
    ShopBuilder::StockIn(lines, {.date = day, .partner = supplier});
}

inline void open()
{
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳'), (?,?,?,'个','东莞')",
                    {kPhone.spmc, kPhone.xhgg, kPhone.ys, kCase.spmc, kCase.xhgg, kCase.ys});
    TestWorld::exec("insert into ghsxx (ghsmc, pyjm, lxr, dh, yhzh) values ('华为代理','HWDL','王经理','0755-1','6222-1'), "
                    "('二级批发','EJPF','','',''), ('三级代理','SJDL','孙经理','0755-3','6222-3')");
    TestWorld::exec("insert into khxx (khmc, pyjm, lxr, dh, yhzh) values ('张先生','ZXS','张先生','138-1','6228-1'), "
                    "('李女士','LNS','李女士','139-2','')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
    TestWorld::exec("update baseset set gs_name='砚澜通讯器材店'");
    stockIn(kDay, QStringLiteral("华为代理"),
            {stockLine(kPhone, "1800", 3, "A01\r\nA02\r\nA03"), stockLine(kCase, "5", 20)});
    stockIn(kDay, QStringLiteral("二级批发"), {stockLine(kPhone, "1700", 1, "B01")});
    CostPriceCorrection::Apply(kCase, MoneyValue("25"));
}

// A cash sale of cases from 华为代理's stock in 总店.
inline QString sell(const QString& customer, const QDate& day, qint64 qty, const QString& price)
{
    return ShopBuilder::Sale({ShopBuilder::Line(kCase, price, qty, {}, QStringLiteral("华为代理"), QStringLiteral("个"),
                                                QStringLiteral("东莞"))},
                             {.date = day, .partner = customer})
        .number;
}
// A document of the kind dated kDay, with its proposed numbers; lines are added with addLine.
inline RebateDocument document(RebateDocumentKind kind, const QString& partner, const QString& mode = PayInFull,
                               const QString& partial = "0")
{
    const DocumentKind& k = RebateDocumentSave::Frame(kind).kind();
    RebateDocument d;
    d.operatorName = CurrentOperator;
    d.kind = kind;
    d.number = NextDocumentNumber(k.prefix, k.header, k.key, kDay);
    d.settlementNumber = NextDocumentNumber(k.records->prefix(), k.records->table(), k.records->key(), kDay);
    d.date = kDay;
    d.partner = partner;
    d.handler = QStringLiteral(" 李四 ");
    d.mode = mode;
    d.partial = MoneyValue(partial);
    d.note = QStringLiteral("厂家调价");
    return d;
}

inline void addLine(const RebateDocument& d, const GoodsKey& g, qint64 qty, const QString& unit,
                    const QString& before = "0")
{
    RebateLine l;
    l.goods = g;
    l.dw = QStringLiteral("台");
    l.cd = RebateDocumentSave::IsProtection(d.kind) ? QStringLiteral("深圳") : QString();
    l.sl = qty;
    l.unitAmount = MoneyValue(unit);
    l.amount = LineAmount(l.unitAmount, qty);
    l.before = MoneyValue(before);
    RebateLines::AddLine(d.kind, d.number, d.partner, l);
}

// Two phones at 150 and ten cases at 9.95: 399.5.
inline RebateDocument saved(RebateDocumentKind kind, const QString& partner, const QString& mode,
                            const QString& partial)
{
    const RebateDocument d = document(kind, partner, mode, partial);
    addLine(d, kPhone, 2, "150", "1800");
    addLine(d, kCase, 10, "9.95", "5");
    RebateDocumentSave::Save(d);
    return d;
}

inline Money money(const QString& sql, const QVariantList& params = {})
{
    return Money::fromVariant(TestWorld::scalar(sql, params));
}

struct Triple {
    Money due, settled, outstanding;
};
// The partner's ledger triple of the kind's side; all 0 without a ledger row.
inline Triple ledger(RebateDocumentKind kind, const QString& partner)
{
    const QVariantList r = Sql::row(RebateDocumentSave::IsSupplierSide(kind)
                                        ? "select ytje, yt, wtje from ghsyfyt where ghs=?"
                                        : "select yfje, yf, wfje from khysyf where kh=?",
                                    {partner});
    if (r.isEmpty())
        return {};
    return {Money::fromVariant(r[0]), Money::fromVariant(r[1]), Money::fromVariant(r[2])};
}

inline qint64 costUnits(const GoodsKey& g)
{
    return money("select cbj from kcxx where pp=? and xh=? and ys=?", {g.spmc, g.xhgg, g.ys}).units();
}
}
