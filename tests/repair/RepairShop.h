#pragma once
// The repair tests' shop: two staff, fault types, colours, two phones in the
// catalogue (12 months and 1 month of warranty) and three phones sold here,
// one of a goods item no longer in the catalogue. Of each sale only its sold
// serial is recorded: that row is all the intake reads.
#include "Money.h"
#include "RepairCharges.h"
#include "RepairIntake.h"
#include "TestSupport.h"
#include "share.h"

namespace RepairShop {

inline void sale(const QString& xsid, const QString& date, const QString& customer, const QString& spmc,
                 const QString& xhgg, const QString& ys, const QString& serial, const QString& seller,
                 const QString& price)
{
    TestWorld::exec("insert into xsspinfo (xsid, spmc, xhgg, ys, ch, xsrq, kh, chck, jsr, dj) "
                    "values (?, ?, ?, ?, ?, ?, ?, '总店', ?, ?)",
                    {xsid, spmc, xhgg, ys, serial, date, customer, seller, price});
}

inline void seed()
{
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四'), ('002','王五')");
    TestWorld::exec("insert into wxgzlx (gzmc) values ('不开机'), ('屏幕碎裂'), ('进水')");
    TestWorld::exec("insert into ys (ys) values ('黑色'), ('白色')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, bxsj) values ('华为Mate60','ALN','黑色','台',12), "
                    "('小米14','M14','白色','台',1)");
    sale("XS202501200001", "2025-01-20", "张三", "华为Mate60", "ALN", "黑色", "HW001", "李四", "5999");
    sale("XS202401310001", "2024-01-31", "赵六", "小米14", "M14", "白色", "MI001", "王五", "3999.5");
    sale("XS202511010001", "2025-11-01", "钱七", "OPPO Find", "X7", "蓝色", "OP001", "李四", "2999");
    TestWorld::exec("update baseset set gs_name = '砚澜通讯器材店'");
}

// An operator with the repair rights given as columns, logged in.
inline void loginWith(TestWorld& w, const QStringList& rights)
{
    QString columns = "czy, pass";
    QString values = "'张三', ''";
    for (const QString& r : rights) {
        columns += ", " + r;
        values += ", 1";
    }
    TestWorld::exec("insert into operator (" + columns + ") values (" + values + ")");
    w.login(QStringLiteral("张三"));
}

// A phone of another shop taken in on the test's day; returns its number.
inline QString takeIn(const QString& customer = QStringLiteral("孙八"), const QString& advance = QStringLiteral("0"),
                      const QDate& date = QDate(2026, 1, 20))
{
    RepairIntakeOrder o;
    o.soldHere = false;
    o.number = RepairIntake::ProposedNumber(date);
    o.intakeDate = date;
    o.intakeStaff = QStringLiteral("李四");
    o.customer = customer;
    o.goods = {QStringLiteral("iPhone 15"), QStringLiteral("A3092"), QStringLiteral("黑色")};
    o.serial = QStringLiteral("IP") + customer;
    o.advance = MoneyValue(advance);
    o.faults = QStringLiteral("不开机，");
    return RepairIntake::Save(o);
}

inline qint64 charge(const QString& number, const QString& fee, const QString& item = QStringLiteral("换屏"))
{
    RepairCharge c;
    c.operatorName = CurrentOperator;
    c.number = number;
    c.date = QDate(2026, 1, 21);
    c.fee = MoneyValue(fee);
    c.repairer = QStringLiteral("王五");
    c.item = item;
    return RepairCharges::Add(c);
}

}
