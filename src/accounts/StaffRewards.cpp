#include "StaffRewards.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QSqlQuery>

namespace {
// Moves the staff member's pay row of the month, when that month has pay, by
// the amount of a record entered or deleted, and the month's totals with it, so
// that the pay still adds up and equals what generating the month again writes.
void changeMonthPay(const QString& month, const QString& gh, Money amount)
{
    QSqlQuery rows = Sql::exec(QStringLiteral("select ID, jcje, hjje from ygz_info where yf=? and gh=?"), {month, gh});
    QList<std::tuple<qint64, Money, Money>> changed;
    while (rows.next())
        changed.append({rows.value(0).toLongLong(), Money::fromVariant(rows.value(1)) + amount,
                        Money::fromVariant(rows.value(2)) + amount});
    if (changed.isEmpty())
        return;
    for (const auto& [rowId, jcje, hjje] : changed)
        Sql::exec(QStringLiteral("update ygz_info set jcje=?, hjje=? where ID=?"),
                  {jcje.toVariant(), hjje.toVariant(), rowId});
    QSqlQuery sums = Sql::exec(QStringLiteral("select sum(jcje), sum(hjje) from ygz_info where yf=?"), {month});
    sums.next();
    Sql::exec(QStringLiteral("update ygz set jcje=?, hjje=? where yf=?"),
              {Money::fromVariant(sums.value(0)).toVariant(), Money::fromVariant(sums.value(1)).toVariant(), month});
}
}

qint64 StaffRewards::Add(const StaffReward& r)
{
    const QString month = MonthText(r.date);
    qint64 id = 0;
    DM->Transaction([&] {
        QSqlQuery ins = Sql::exec(
            QStringLiteral("insert into ygz_jc_info (jcrq, gh, xm, zw, je, jcsy, rq, czy) values (?,?,?,?,?,?,?,?)"),
            {DateText(r.date), r.gh, r.xm, r.zw, r.amount.toVariant(), StoredText(r.reason), month,
             r.operatorName});
        id = ins.lastInsertId().toLongLong();
        changeMonthPay(month, r.gh, r.amount);
    });
    return id;
}

void StaffRewards::Remove(qint64 id)
{
    DM->Transaction([&] {
        // The month and staff number as stored: the pay counts the record by them.
        QSqlQuery rec = Sql::exec(QStringLiteral("select rq, gh, je from ygz_jc_info where ID=?"), {id});
        if (!rec.next())
            return;
        const QString month = rec.value(0).toString();
        const QString gh = rec.value(1).toString();
        const Money amount = Money::fromVariant(rec.value(2));
        Sql::exec(QStringLiteral("delete from ygz_jc_info where ID=?"), {id});
        changeMonthPay(month, gh, -amount);
    });
}
