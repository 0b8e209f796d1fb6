/*
 * Reads an order's state and charges and carries out the two whole-order writes, settlement and
 * deletion, each in one transaction. Settle reads the state and the charge total again inside its
 * transaction and compares the total with the one the operator confirmed. The update repeats the
 * state condition, so an order no longer in 在修 is not written.
 */
#include "RepairOrders.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QSqlQuery>

const QString RepairOrders::InRepair = QStringLiteral("在修");
const QString RepairOrders::Collected = QStringLiteral("取机");

QString RepairOrders::State(const QString& number)
{
    return Sql::scalar(QStringLiteral("select wxzt from wxd where wxdh = ?"), {number}).toString();
}

int RepairOrders::ChargeCount(const QString& number)
{
    return int(Sql::count(QStringLiteral("select count(*) from wxdinfo where wxdh = ?"), {number}));
}

Money RepairOrders::ChargeTotal(const QString& number)
{
    // Summed in the money type, so the total is exact whatever the count.
    QSqlQuery q = Sql::exec(QStringLiteral("select wxfy from wxdinfo where wxdh = ?"), {number});
    Money total;
    while (q.next())
        total += Money::fromVariant(q.value(0));
    return total;
}

RepairOrders::SettleOutcome RepairOrders::Settle(const QString& number, const QDate& pickupDate, const QString& staff,
                                                 Money confirmedTotal, Money* chargesNow)
{
    // NotInRepair is what the caller gets when the state check returns early.
    SettleOutcome outcome = NotInRepair;
    DM->Transaction([&] {
        if (State(number) != InRepair)
            return;
        // Read inside the transaction, so no charge slips in between the comparison and the write.
        const Money total = ChargeTotal(number);
        if (chargesNow)
            *chargesNow = total;
        // E.g. 150.00 confirmed, but a 20.00 charge added since: the total is 170.00, the outcome
        // is ChargesChanged and chargesNow holds 170.00.
        if (total != confirmedTotal) {
            outcome = ChargesChanged;
            return;
        }
        // total equals confirmedTotal here, so the stored fee is the one the operator confirmed.
        QSqlQuery q = Sql::exec(QStringLiteral("update wxd set qjrq = ?, qjjsr = ?, wxzfy = ?, wxzt = ? "
                                               "where wxdh = ? and wxzt = ?"),
                                {StoredText(DateText(pickupDate)), StoredText(staff), total.toVariant(), Collected, number,
                                 InRepair});
        // Zero rows means the state was no longer 在修 when the update ran.
        outcome = Sql::affected(q) == 1 ? Settled : NotInRepair;
    });
    return outcome;
}

void RepairOrders::Delete(const QString& number)
{
    DM->Transaction([&] {
        Sql::exec(QStringLiteral("delete from wxdinfo where wxdh = ?"), {number});
        Sql::exec(QStringLiteral("delete from wxd where wxdh = ?"), {number});
    });
}
