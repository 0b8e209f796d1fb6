#pragma once
// The purchasing managers' shop: two phones and a case in the catalogue (all
// 台 from 深圳), the suppliers 华为代理 and 二级批发, the warehouses 总店 and 分店,
// the staff 李四 and 王五. Documents are dated 2026-01-15 unless a test says
// otherwise, paid in full from 华为代理 into 总店 by 李四.
#include "ShopBuilder.h"
#include "TestSupport.h"
#include "share.h"

namespace PurchaseShop {
inline const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
inline const GoodsKey kPro{QStringLiteral("华为Mate60 Pro"), QStringLiteral("ALN-AL10"), QStringLiteral("白色")};
inline const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};

inline void shop()
{
    for (const GoodsKey& g : {kPhone, kPro, kCase})
        TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳')", {g.spmc, g.xhgg, g.ys});
    TestWorld::exec("insert into ghsxx (ghsmc) values ('华为代理'), ('二级批发')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001', '李四'), ('002', '王五')");
    TestWorld::exec("update baseset set gs_name = '砚澜通讯器材店'");
}

inline DocumentLine line(const GoodsKey& g, const char* price, qint64 qty, const QString& serials = QStringLiteral(""))
{
    return {0, g, "台", "深圳", MoneyValue(price), qty, MoneyValue(price) * qty, serials};
}

struct Doc {
    QDate date = QDate(2026, 1, 15);
    QString supplier = QStringLiteral("华为代理"), warehouse = QStringLiteral("总店");
    QString mode = PayInFull;
    const char* partial = "0";
    QString handler = QStringLiteral("李四"), note = {};
};

inline QString stockIn(const QList<DocumentLine>& lines, const Doc& d = {})
{
    return ShopBuilder::StockIn(lines, {.date = d.date, .partner = d.supplier, .warehouse = d.warehouse,
                                        .handler = d.handler, .mode = d.mode, .partial = d.partial, .note = d.note})
        .number;
}

inline QString purchaseReturn(const QList<DocumentLine>& lines, const Doc& d = {})
{
    return ShopBuilder::PurchaseReturn(lines, {.date = d.date, .partner = d.supplier, .warehouse = d.warehouse,
                                               .handler = d.handler, .mode = d.mode, .partial = d.partial, .note = d.note})
        .number;
}
}
