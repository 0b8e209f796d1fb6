#pragma once
// The account lists' shop: the rebate shop with every kind of document the lists
// show, saved through the program's saves (a sales return as its save leaves it),
// on account on days out of their numbers' order.
#include "../rebates/RebateShop.h"
#include "PurchaseReturnSave.h"
#include "RebateDocumentSave.h"
#include "SalesSave.h"
#include "ShopBuilder.h"
#include "share.h"
#include <QHash>

namespace AccountShop {
using namespace RebateShop;

inline void commit(const QString& prefix, const QString& number) { CommitDocumentNumber(prefix, number); }

// A sale of one phone of 华为代理's stock in 总店, through the sales save.
inline QString sale(const QString& customer, const QDate& day, const QString& serial, const QString& price,
                    const QString& mode, const QString& received, const QString& type = SalesSave::Retail)
{
    SalesLine l = stockLine(kPhone, price, 1, serial);
    l.supplier = QStringLiteral("华为代理");
    return ShopBuilder::Sale({l}, {.date = day, .partner = customer, .mode = mode,
                                   .partial = mode == PayInFull ? QStringLiteral("0") : received, .type = type})
        .number;
}

// A sales return of cases as its save leaves it: header, saved line, the payable
// row, a payment when something was paid back at once, the ledger's payable side,
// the cases back in stock and the journal row.
inline QString salesReturn(const QString& customer, const QDate& day, qint64 qty, const QString& price,
                           const QString& paid)
{
    const QString number = NextDocumentNumber("TS", "xsthd", "tsid", day);
    const QString date = DateText(day);
    const Money dj = MoneyValue(price), total = dj * qty, got = MoneyValue(paid), rest = total - got;
    const QString mode = rest.isZero() ? PayInFull : PayOnAccount;
    TestWorld::exec("insert into xsthd (tsid, tsrq, kh, shck, fkfs, yfje, yf, wfje, jsr, czy, bz) "
                    "values (?,?,?,'总店',?,?,?,?,'李四','系统管理员','坏了')",
                    {number, date, customer, mode, total.toVariant(), got.toVariant(), rest.toVariant()});
    TestWorld::exec("insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, gmjsr, chck, tsrq, "
                    "thjsr, czy, shck, kh) values (?,?,?,?,?,'个','东莞',?,?,?,'','李四','总店',?,'王五','系统管理员',"
                    "'总店',?)",
                    {number, number + "TESTPC", kCase.spmc, kCase.xhgg, kCase.ys, dj.toVariant(), qty,
                     total.toVariant(), date, customer});
    TestWorld::exec("insert into khyfk (djlx, djid, kdrq, kh, fkfs, yfje, yf, wfje, jsr, czy, bz) "
                    "values ('退货单',?,?,?,?,?,?,?,'李四','系统管理员','坏了')",
                    {number, date, customer, mode, total.toVariant(), got.toVariant(), rest.toVariant()});
    const QString payment = NextDocumentNumber("FK", "khyfkinfo", "fkid", day);
    if (!got.isZero())
        TestWorld::exec("insert into khyfkinfo (fkid, fkrq, kh, fkje, jsr, czy, bz, djid) "
                        "values (?,?,?,?,'李四','系统管理员','坏了',?)",
                        {payment, date, customer, got.toVariant(), number});
    if (TestWorld::count("khysyf", "kh=?", {customer}) == 0)
        TestWorld::exec("insert into khysyf (kh) values (?)", {customer});
    TestWorld::exec("update khysyf set yfje = round(yfje + ?, 4), yf = round(yf + ?, 4), wfje = round(wfje + ?, 4) "
                    "where kh = ?",
                    {total.toVariant(), got.toVariant(), rest.toVariant(), customer});
    commit("TS", number);
    commit("FK", payment);
    StockTables::AddStock(kCase, QStringLiteral("东莞"), QStringLiteral("个"), qty, QStringLiteral("总店"),
                          QStringLiteral("华为代理"));
    StockTables::AddGoodsQuantity(kCase, qty);
    JournalRow j;
    j.bj = QStringLiteral("ts");
    j.djlx = QStringLiteral("销售退货");
    j.djh = number;
    j.kdrq = date;
    j.goods = kCase;
    j.dw = QStringLiteral("个");
    j.cd = QStringLiteral("东莞");
    j.dj = dj;
    j.sl = -qty;
    j.zje = -total;
    j.ck = QStringLiteral("总店");
    j.ghs = QStringLiteral("华为代理");
    j.kh = customer;
    StockTables::AddJournalRow(j);
    return number;
}

inline QString stockInOnAccount(const QDate& day, const QString& partial)
{
    return ShopBuilder::StockIn({stockLine(kCase, "10", 100)},
                                {.date = day, .partner = "华为代理", .mode = PayOnAccount, .partial = partial, .note = "月结"})
        .number;
}

inline QString purchaseReturnOnAccount(const QDate& day)
{
    return ShopBuilder::PurchaseReturn({stockLine(kPhone, "1800", 1, "A03")},
                                       {.date = day, .partner = "华为代理", .mode = PayOnAccount, .note = "屏幕坏"})
        .number;
}

// A price protection or rebate on account: a phone line (two at unit) and its partial amount.
inline QString rebate(RebateDocumentKind kind, const QString& partner, const QDate& day, const QString& unit, const QString& partial)
{
    const DocumentKind& k = RebateDocumentSave::Frame(kind).kind();
    RebateDocument d;
    d.operatorName = CurrentOperator;
    d.kind = kind;
    d.number = NextDocumentNumber(k.prefix, k.header, k.key, day);
    d.settlementNumber = NextDocumentNumber(k.records->prefix(), k.records->table(), k.records->key(), day);
    d.date = day;
    d.partner = partner;
    d.handler = QStringLiteral("李四");
    d.mode = PayOnAccount;
    d.partial = MoneyValue(partial);
    RebateLine l;
    l.goods = kPhone;
    l.dw = QStringLiteral("台");
    l.sl = 2;
    l.unitAmount = MoneyValue(unit);
    l.amount = LineAmount(l.unitAmount, 2);
    l.before = MoneyValue("1800");
    RebateLines::AddLine(kind, d.number, partner, l);
    return RebateDocumentSave::Save(d).number;
}

// The documents of the shop by what they are: "rk0001" and "rk0002" are
// RebateShop's two stock-ins of 2026-01-20 (paid); the others stand on account on
// other days, so that every list has kinds and dates out of their numbers' order.
using Shop = QHash<QString, QString>;

inline Shop shop()
{
    using K = RebateDocumentKind;
    RebateShop::open();
    TestWorld::exec("insert into ygxx (gh, xm) values ('002','王五')");
    Shop s;
    s["rk0001"] = TestWorld::scalar("select min(rkid) from rkd").toString();
    s["rk0002"] = TestWorld::scalar("select max(rkid) from rkd").toString();
    s["stockIn"] = stockInOnAccount(QDate(2026, 1, 15), "200");                             // 1000, 200 paid
    s["purchaseReturn"] = purchaseReturnOnAccount(QDate(2026, 1, 12));                      // 1800
    s["protection"] = rebate(K::SupplierProtection, "华为代理", QDate(2026, 1, 15), "150", "100");   // 300, 100 back
    s["supplierRebate"] = rebate(K::SupplierRebate, "二级批发", QDate(2026, 1, 14), "20", "0");      // 40
    s["sale"] = sale("张先生", QDate(2026, 1, 18), "A01", "2500", PayOnAccount, "300", SalesSave::Wholesale);     // 2500, 300 in
    s["cashSale"] = sale("李女士", QDate(2026, 1, 19), "A02", "2600", PayInFull, "2600");
    s["salesReturn"] = salesReturn("张先生", QDate(2026, 1, 16), 4, "12.5", "0");                   // 50
    s["customerProtection"] = rebate(K::CustomerProtection, "张先生", QDate(2026, 1, 17), "100", "0"); // 200
    s["customerRebate"] = rebate(K::CustomerRebate, "李女士", QDate(2026, 1, 13), "30", "10");        // 60, 10 paid
    return s;
}
}
