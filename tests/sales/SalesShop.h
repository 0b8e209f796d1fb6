#pragma once
// The sales tests' shop: a phone and a phone case in the catalogue with their
// commission settings, two suppliers, two warehouses, a customer and a
// salesperson. 供A delivered five phones (A01–A05) and ten cases into 总店, 供B
// three phones (B01–B03); every phone cost 1000 and every case 8.
#include "DocumentNumbers.h"
#include "PosCheckout.h"
#include "SalesSave.h"
#include "ShopBuilder.h"
#include "TestSupport.h"
#include "share.h"

namespace SalesShop {
const QDate kDay(2026, 1, 20);
const QString kNumber = QStringLiteral("XS202601200001");
const QString kReceipt = QStringLiteral("SK202601200001");
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};

inline DocumentLine line(const GoodsKey& g, const QString& price, qint64 qty, const QString& serials = {},
                         const QString& supplier = {})
{
    DocumentLine l;
    l.goods = g;
    l.dw = g.spmc == kCase.spmc ? QStringLiteral("个") : QStringLiteral("台");
    l.cd = QStringLiteral("深圳");
    l.jhj = MoneyValue(price);
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    l.supplier = supplier;
    return l;
}

inline void stockIn(const QString& supplier, const QString& warehouse, const QList<DocumentLine>& lines)
{
    ShopBuilder::StockIn(lines, {.date = kDay, .partner = supplier, .warehouse = warehouse});
}

inline void seed()
{
    // gdtc 20, sjtc 1 %, lrtc 10 % on the phone; sjtc 3 %, lrtc 10 % on the case.
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, sj, pfj, gdtc, sjtc, lrtc) "
                    "values (?,?,?,'台','深圳',1200,1080,20,1,10)", {kPhone.spmc, kPhone.xhgg, kPhone.ys});
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, sj, pfj, gdtc, sjtc, lrtc) "
                    "values (?,?,?,'个','深圳',20,15,0,3,10)", {kCase.spmc, kCase.xhgg, kCase.ys});
    TestWorld::exec("insert into ghsxx (ghsmc) values ('供A'), ('供B')");
    TestWorld::exec("insert into khxx (khmc, pyjm, lxr, dh, yhzh) values ('张三', 'ZS', '张先生', '13800000000', '6222-9')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四'), ('002','王五')");
    TestWorld::exec("update baseset set gs_name='砚澜通讯器材店'");
    stockIn(QStringLiteral("供A"), QStringLiteral("总店"),
            {line(kPhone, "1000", 5, "A01\r\nA02\r\nA03\r\nA04\r\nA05"), line(kCase, "8", 10)});
    stockIn(QStringLiteral("供B"), QStringLiteral("总店"), {line(kPhone, "1000", 3, "B01\r\nB02\r\nB03")});
}

inline SalesDocument document(const QString& mode = QStringLiteral("现付"), const QString& partial = QStringLiteral("0"))
{
    SalesDocument d;
    d.operatorName = CurrentOperator;
    d.number = kNumber;
    d.receiptNumber = kReceipt;
    d.date = kDay;
    d.customer = QStringLiteral(" 张三 ");
    d.warehouse = QStringLiteral("总店");
    d.handler = QStringLiteral("王五");
    d.mode = mode;
    d.partial = MoneyValue(partial);
    d.note = QStringLiteral("开发票");
    return d;
}

// 张三 bought two identical phones as two lines (A01, A02 at 1200) and three
// cases at 20 under kNumber, paid in full; the sale's salesperson is 王五. Gives
// the three sales records in order.
inline QList<qint64> sell()
{
    SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "A01", "供A"));
    SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "A02", "供A"));
    SalesSave::AddUnsavedLine(kNumber, line(kCase, "20", 3, {}, "供A"));
    SalesSave::Save(document());
    return ShopBuilder::SalesRecords(kNumber);
}

// The counter's sale on screen under number as the checkout takes it: 张三 buys
// from 总店 through 王五, the cashier logged in.
inline PosSale counterSale(const QString& number)
{
    PosSale s;
    s.operatorName = CurrentOperator;
    s.number = number;
    s.receiptNumber = kReceipt;
    s.customer = QStringLiteral(" 张三 ");
    s.warehouse = QStringLiteral("总店");
    s.handler = QStringLiteral("王五");
    s.note = QStringLiteral("会员");
    s.clockText = QStringLiteral("2026-01-20 10:00:00");
    return s;
}

// A sale of the lines under the next number of its day.
struct Sale {
    QDate date = kDay;
    QString mode = QStringLiteral("现付");
    const char* partial = "0";
    QString customer = QStringLiteral("张三"), warehouse = QStringLiteral("总店");
    QString type = QStringLiteral("零售"), handler = QStringLiteral("王五"), note = {};
};
inline QString sell(const QList<DocumentLine>& lines, const Sale& s = {})
{
    return ShopBuilder::Sale(lines, {.date = s.date, .partner = s.customer, .warehouse = s.warehouse, .handler = s.handler,
                                     .mode = s.mode, .partial = s.partial, .note = s.note, .type = s.type})
        .number;
}

// A return saved on the shop's day by 张三 from the given records: price, quantity, serials.
inline QString giveBack(const QList<ShopBuilder::ReturnPick>& lines, const QString& mode = QStringLiteral("挂帐"),
                        const char* partial = "0")
{
    return ShopBuilder::SalesReturn(lines, {.date = kDay, .partner = QStringLiteral("张三"), .mode = mode, .partial = partial})
        .number;
}

// A return of older books, on account: pieces of the record given back at
// price for an amount with a fraction of a fen (the exact product, as older
// books kept it). Saved as today, then set by SQL to what older books stored:
// the line, the record, the journal, the document and the customer's ledger.
inline QString giveBackAsOlderBooks(qint64 record, const QString& price, qint64 sl, const QString& amount)
{
    const QString number = giveBack({{record, price, sl}});
    const Money made = Money::fromVariant(TestWorld::scalar("select zje from xsthinfo where tsid = ?", {number}));
    const QVariant more = (MoneyValue(amount) - made).toVariant();
    TestWorld::exec("update xsthinfo set zje = round(zje + ?, 4) where tsid = ?", {more, number});
    TestWorld::exec("update xsjl set zje = round(zje - ?, 4) where ID = ?", {more, record});
    TestWorld::exec("update spzhd set zje = round(zje - ?, 4), lr = round(lr - ?, 4) where bj = 'ts' and djh = ?",
                    {more, more, number});
    for (const auto& [table, key] : {std::pair{"xsthd", "tsid"}, {"khyfk", "djid"}, {"khysyf", "kh"}})
        TestWorld::exec(QStringLiteral("update %1 set yfje = round(yfje + ?, 4), wfje = round(wfje + ?, 4) where %2 = ?")
                            .arg(QLatin1String(table), QLatin1String(key)),
                        {more, more, QString(key) == QLatin1String("kh") ? QStringLiteral("张三") : number});
    return number;
}
}
