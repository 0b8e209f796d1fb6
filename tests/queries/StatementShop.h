#pragma once
// A small shop whose statements are worked out by hand: two suppliers with
// deliveries, a purchase return and sales of their goods, a third without any
// business; two customers (张三 returned all he bought), a third without any;
// the ledger rows of both sides. The goods journal and the ledgers are written
// as the saves leave them (returns negative).
#include "TestSupport.h"

namespace StatementShop {
inline const QString A = QStringLiteral("华强通讯");
inline const QString B = QStringLiteral("博远数码");
inline const QString C = QStringLiteral("晨星电子");   // no business
inline const QString X = QStringLiteral("张三");
inline const QString Y = QStringLiteral("李四");
inline const QString Z = QStringLiteral("王五");       // no business
inline const QString Phone = QStringLiteral("诺基亚N73");
inline const QString Charger = QStringLiteral("充电器");
inline const QString Film = QStringLiteral("50%折扣膜");

inline void Build()
{
    for (const QString& s : {A, B, C})
        TestWorld::exec("insert into ghsxx (ghsmc) values (?)", {s});
    for (const QString& k : {X, Y, Z})
        TestWorld::exec("insert into khxx (khmc) values (?)", {k});
    for (const char* c : {"黑", "白", "透明"})
        TestWorld::exec("insert into ys (ys) values (?)", {QString::fromUtf8(c)});
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, kcsl, cbj) values (?, 'N73', '黑', '部', 5, 980), "
                    "(?, 'C1', '白', '个', 20, 8)",
                    {Phone, Charger});
    struct Row {
        const char* bj;
        const char* djh;
        const char* kdrq;
        QString spmc;
        const char* xhgg;
        const char* ys;
        double dj;
        int sl;
        double zje, lr;
        const char* jsr;
        QString ghs, kh;
    };
    const Row rows[] = {
        {"rk", "RK202512010001", "2025-12-01", Phone, "N73", "黑", 1000, 3, 3000, 0, "小刘", A, {}},
        {"rk", "RK202601050001", "2026-01-05", Film, "M1", "透明", 5, 10, 50, 0, "小刘", A, {}},
        {"rk", "RK202601100001", "2026-01-10", Charger, "C1", "白", 10, 20, 200, 0, "小刘", A, {}},
        {"tk", "TH202601120001", "2026-01-12", Phone, "N73", "黑", 1000, -1, -1000, 0, "小刘", A, {}},
        {"rk", "RK202601150001", "2026-01-15", Phone, "N73", "黑", 950, 4, 3800, 0, "小王", B, {}},
        {"xs", "XS202601160001", "2026-01-16", Phone, "N73", "黑", 1300, 2, 2600, 600, "小刘", A, X},
        {"ts", "TS202601170001", "2026-01-17", Phone, "N73", "黑", 1300, -2, -2600, -600, "小刘", A, X},
        {"xs", "XS202601180001", "2026-01-18", Charger, "C1", "白", 25, 4, 100, 60, "小王", A, Y},
        {"xs", "XS202601190001", "2026-01-19", Phone, "N73", "黑", 1250, 1, 1250, 300, "小王", B, Y},
    };
    for (const Row& r : rows)
        TestWorld::exec("insert into spzhd (bj, djh, kdrq, spmc, xhgg, ys, dw, dj, sl, zje, lr, jsr, ghs, kh) "
                        "values (?, ?, ?, ?, ?, ?, '部', ?, ?, ?, ?, ?, ?, ?)",
                        {r.bj, r.djh, r.kdrq, r.spmc, r.xhgg, QString::fromUtf8(r.ys), r.dj, r.sl, r.zje, r.lr,
                         QString::fromUtf8(r.jsr), r.ghs, r.kh.isNull() ? QStringLiteral("") : r.kh});
    TestWorld::exec("insert into ghsyfyt (ghs, yfje, yf, wfje, ytje, yt, wtje) values "
                    "(?, 3250, 2000, 1250, 1000, 1000, 0), (?, 3800, 3800, 0, 0, 0, 0)",
                    {A, B});
    TestWorld::exec("insert into khysyf (kh, ysje, ys, wsje, yfje, yf, wfje) values "
                    "(?, 2600, 2600, 0, 2600, 0, 2600), (?, 1350, 1000, 350, 0, 0, 0)",
                    {X, Y});
}
}
