/*
 * Reads and writes the charge lines of repair orders. Each write puts its condition, that the
 * order is in repair, inside the same SQL statement, so no separate read stands between the check
 * and the write. The affected-row count then tells whether the write happened. Reads return an
 * order's lines sorted by ID.
 */
#include "RepairCharges.h"
#include "RepairOrders.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QSqlQuery>

namespace {
// The condition that the line's order is still being repaired.
const QString kOrderInRepair = QStringLiteral("exists (select 1 from wxd where wxd.wxdh = wxdinfo.wxdh and wxd.wxzt = ?)");
}

QList<RepairCharge> RepairCharges::OfOrder(const QString& number)
{
    // Sorted by ID, so the lines come back in the order their IDs were given.
    QSqlQuery q = Sql::exec(QStringLiteral("select ID, wxdh, wxrq, wxfy, wxr, wxxm, czy from wxdinfo where wxdh = ? "
                                           "order by ID"),
                            {number});
    QList<RepairCharge> out;
    while (q.next()) {
        RepairCharge c;
        c.id = q.value(0).toLongLong();
        c.number = q.value(1).toString();
        c.date = DateFromText(q.value(2).toString());
        c.fee = Money::fromVariant(q.value(3));
        c.repairer = q.value(4).toString();
        c.item = q.value(5).toString();
        c.operatorName = q.value(6).toString();
        out << c;
    }
    return out;
}

qint64 RepairCharges::Add(const RepairCharge& c)
{
    // The values are selected only when an order with this number is in repair, so for any other
    // order no row is inserted and the count is 0. The number is bound twice: once stored, once
    // unconverted for the check.
    QSqlQuery q = Sql::exec(QStringLiteral("insert into wxdinfo (wxdh, wxrq, wxfy, wxr, wxxm, czy) "
                                           "select ?, ?, ?, ?, ?, ? where exists "
                                           "(select 1 from wxd where wxdh = ? and wxzt = ?)"),
                            {StoredText(c.number), StoredText(DateText(c.date)), c.fee.fen().toVariant(), StoredText(c.repairer),
                             StoredText(c.item), StoredText(c.operatorName), c.number, RepairOrders::InRepair});
    if (Sql::affected(q) != 1)
        return 0;
    return q.lastInsertId().toLongLong();
}

bool RepairCharges::Change(const RepairCharge& c)
{
    // The id alone picks the line; the number in charge is not written, so a line never moves to
    // another order.
    QSqlQuery q = Sql::exec(QStringLiteral("update wxdinfo set wxrq = ?, wxfy = ?, wxr = ?, wxxm = ?, czy = ? "
                                           "where ID = ? and ") + kOrderInRepair,
                            {StoredText(DateText(c.date)), c.fee.fen().toVariant(), StoredText(c.repairer), StoredText(c.item),
                             StoredText(c.operatorName), c.id, RepairOrders::InRepair});
    return Sql::affected(q) == 1;
}

bool RepairCharges::Remove(qint64 id)
{
    // Also false when no line has this id at all.
    QSqlQuery q = Sql::exec(QStringLiteral("delete from wxdinfo where ID = ? and ") + kOrderInRepair,
                            {id, RepairOrders::InRepair});
    return Sql::affected(q) == 1;
}
