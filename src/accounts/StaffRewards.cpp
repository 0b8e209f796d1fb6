#include "StaffRewards.h"
#include "Payroll.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QSqlQuery>

namespace {
// Sets the staff member's pay row of the month, when that month has pay, to what
// generating the month again gives with its bonus records as they now stand,
// and the month's totals with it, so that the pay still adds up.
void repay(const QString& month, const QString& gh)
{
    const Money bonuses = Money::fromVariant(
        Sql::scalar(QStringLiteral("select sum(je) from ygz_jc_info where gh=? and rq=?"), {gh, month}));
    QSqlQuery rows =
        Sql::exec(QStringLiteral("select ID, jbgz, btgz, tcje from ygz_info where yf=? and gh=?"), {month, gh});
    QList<std::pair<qint64, Payroll::Pay>> changed;
    while (rows.next())
        changed.append({rows.value(0).toLongLong(),
                        Payroll::PayOf(Money::fromVariant(rows.value(1)), Money::fromVariant(rows.value(2)),
                                       Money::fromVariant(rows.value(3)), bonuses)});
    if (changed.isEmpty())
        return;
    for (const auto& [rowId, p] : changed)
        Sql::exec(QStringLiteral("update ygz_info set jbgz=?, btgz=?, tcje=?, jcje=?, hjje=? where ID=?"),
                  {p.jbgz.toVariant(), p.btgz.toVariant(), p.tcje.toVariant(), p.jcje.toVariant(), p.hjje.toVariant(),
                   rowId});
    QSqlQuery sums = Sql::exec(
        QStringLiteral("select sum(jbgz), sum(btgz), sum(tcje), sum(jcje), sum(hjje) from ygz_info where yf=?"), {month});
    sums.next();
    QVariantList totals;
    for (int i = 0; i < 5; ++i)
        totals << Money::fromVariant(sums.value(i)).toVariant();
    Sql::exec(QStringLiteral("update ygz set jbgz=?, btgz=?, tcje=?, jcje=?, hjje=? where yf=?"), totals << month);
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
        repay(month, r.gh);
    });
    return id;
}

void StaffRewards::Remove(qint64 id)
{
    DM->Transaction([&] {
        // The month and staff number as stored: the pay counts the record by them.
        QSqlQuery rec = Sql::exec(QStringLiteral("select rq, gh from ygz_jc_info where ID=?"), {id});
        if (!rec.next())
            return;
        const QString month = rec.value(0).toString();
        const QString gh = rec.value(1).toString();
        Sql::exec(QStringLiteral("delete from ygz_jc_info where ID=?"), {id});
        repay(month, gh);
    });
}
