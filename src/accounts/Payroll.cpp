/*
 * Builds and removes monthly pay snapshots. Generate runs inside one DM transaction: it clears the
 * month's pay rows and summary row, then reads every staff record together with correlated sums of
 * that month's bonuses and commission. It writes one pay row per staff member through a single
 * prepared insert, and writes the summary row last, from the running totals. PayOf turns every
 * figure into whole fen, so each row's total and the summary add up to what is stored.
 */
#include "Payroll.h"
#include "DatabaseErrorText.h"
#include "EntryOrder.h"
#include "Sql.h"
#include "yldata.h"
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
void run(QSqlQuery& q)
{
    if (!q.exec())
        throw DbError(ConnectionErrorText(q.lastError(), Sql::Main));
}
}

Payroll::Pay Payroll::PayOf(Money jbgz, Money btgz, Money tcje, Money jcje)
{
    // The total starts empty and is set from the four fen figures, e.g. 3000.00 + 200.00 + 150.25
    // + (-50.00) gives 3300.25.
    Pay p{jbgz.fen(), btgz.fen(), tcje.fen(), jcje.fen(), Money()};
    p.hjje = p.jbgz + p.btgz + p.tcje + p.jcje;
    return p;
}

QString Payroll::MonthKey(int year, int month)
{
    // Both parts are zero padded, so year 999, month 7 gives "0999-07".
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

bool Payroll::MonthExists(const QString& month)
{
    // A month counts as generated by its summary row in ygz alone.
    return Sql::count(QStringLiteral("select count(*) from ygz where yf=?"), {month}) > 0;
}

Payroll::Totals Payroll::Generate(const QString& month)
{
    Totals t;
    DM->Transaction([&] {
        // The sums start from zero inside the body, so they count only the rows written by this
        // pass through it.
        t = Totals();
        // Deleting first lets Generate replace a month generated before.
        Sql::exec(QStringLiteral("delete from ygz_info where yf=?"), {month});
        Sql::exec(QStringLiteral("delete from ygz where yf=?"), {month});
        // Each staff member with the month's bonuses (by number) and commission
        // (by name); both sums are found through their indexes.
        QSqlQuery staff = Sql::exec(QStringLiteral(
            "select g.gh, g.xm, g.zw, g.jbgz, g.btgz,"
            " (select sum(j.je) from ygz_jc_info j where j.gh=g.gh and j.rq=?) as jcje,"
            " (select sum(c.ztcje) from ygz_tc_info c where c.jsr=g.xm and c.yf=?) as tcje"
            " from ygxx g order by ") + Sql::EntryOrder(QStringLiteral("g")), {month, month});
        QSqlQuery insert(QSqlDatabase::database(Sql::Main, false));
        if (!insert.prepare(QStringLiteral(
                "insert into ygz_info (yf, gh, xm, zw, jbgz, btgz, tcje, jcje, hjje) values (?,?,?,?,?,?,?,?,?)")))
            throw DbError(ConnectionErrorText(insert.lastError(), Sql::Main));
        while (staff.next()) {
            // The query yields jcje as column 5 and tcje as column 6, while PayOf takes commission
            // before bonuses, so the indexes cross here.
            const Payroll::Pay pay = Payroll::PayOf(Money::fromVariant(staff.value(3)), Money::fromVariant(staff.value(4)),
                                                    Money::fromVariant(staff.value(6)), Money::fromVariant(staff.value(5)));
            const auto& [jbgz, btgz, tcje, jcje, hjje] = pay;
            // Positional binds must follow the insert's column order: yf, gh, xm, zw, then the
            // five money columns.
            insert.addBindValue(month);
            insert.addBindValue(staff.value(0).toString());
            insert.addBindValue(staff.value(1).toString());
            insert.addBindValue(staff.value(2).toString());
            for (const Money& m : {jbgz, btgz, tcje, jcje, hjje})
                insert.addBindValue(m.toVariant());
            run(insert);
            ++t.staff;
            t.jbgz += jbgz;
            t.btgz += btgz;
            t.tcje += tcje;
            t.jcje += jcje;
            t.hjje += hjje;
        }
        // The summary row is written after the loop, from totals of the already rounded row
        // figures.
        Sql::exec(QStringLiteral("insert into ygz (yf, jbgz, btgz, tcje, jcje, hjje) values (?,?,?,?,?,?)"),
                  {month, t.jbgz.toVariant(), t.btgz.toVariant(), t.tcje.toVariant(), t.jcje.toVariant(),
                   t.hjje.toVariant()});
    });
    return t;
}

void Payroll::DeleteMonth(const QString& month)
{
    DM->Transaction([&] {
        Sql::exec(QStringLiteral("delete from ygz_info where yf=?"), {month});
        Sql::exec(QStringLiteral("delete from ygz where yf=?"), {month});
    });
}
