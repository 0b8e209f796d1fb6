#include "StaffRewards.h"
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"
#include "yldata.h"
#include <QSqlQuery>

qint64 StaffRewards::Add(const StaffReward& r)
{
    const QString month = MonthText(r.date);
    qint64 id = 0;
    DM->Transaction([&] {
        QSqlQuery ins = Sql::exec(
            QStringLiteral("insert into ygz_jc_info (jcrq, gh, xm, zw, je, jcsy, rq, czy) values (?,?,?,?,?,?,?,?)"),
            {DateText(r.date), r.gh, r.xm, r.zw, r.amount.toVariant(), TrimBlanks(r.reason), month,
             CurrentOperator});
        id = ins.lastInsertId().toLongLong();

        // The pay row of the record's own month, when that month has pay.
        QSqlQuery rows = Sql::exec(QStringLiteral("select ID, jcje, hjje from ygz_info where yf=? and gh=?"),
                                   {month, r.gh});
        QList<std::tuple<qint64, Money, Money>> raised;
        while (rows.next())
            raised.append({rows.value(0).toLongLong(), Money::fromVariant(rows.value(1)) + r.amount,
                           Money::fromVariant(rows.value(2)) + r.amount});
        if (raised.isEmpty())
            return;
        for (const auto& [rowId, jcje, hjje] : raised)
            Sql::exec(QStringLiteral("update ygz_info set jcje=?, hjje=? where ID=?"),
                      {jcje.toVariant(), hjje.toVariant(), rowId});
        QSqlQuery sums = Sql::exec(QStringLiteral("select sum(jcje), sum(hjje) from ygz_info where yf=?"), {month});
        sums.next();
        Sql::exec(QStringLiteral("update ygz set jcje=?, hjje=? where yf=?"),
                  {Money::fromVariant(sums.value(0)).toVariant(), Money::fromVariant(sums.value(1)).toVariant(),
                   month});
    });
    return id;
}

void StaffRewards::Remove(qint64 id)
{
    Sql::exec(QStringLiteral("delete from ygz_jc_info where ID=?"), {id});
}
