#pragma once
// The repair orders (`wxd`) once taken in: their state, the sum of their
// charges, the pick-up settlement and the deletion of an order with its
// charges. An order is "在修" from intake on and "取机" once settled, which is
// final: it takes no further charge and no second settlement.
#include "Money.h"
#include <QDate>
#include <QString>

class RepairOrders {
public:
    static const QString InRepair;    // "在修"
    static const QString Collected;   // "取机"

    // The order's state; empty when there is no such order.
    static QString State(const QString& number);
    static int ChargeCount(const QString& number);
    // The sum of the order's charges (0 without charges).
    static Money ChargeTotal(const QString& number);

    // The pick-up settlement, in one transaction: pick-up date and staff, the
    // total fee, state "取机". The fee stored is the total the operator confirmed
    // (confirmedTotal): when the charges no longer add up to it (a charge
    // recorded, changed or deleted since the figures were shown), nothing is
    // written, the outcome says so and chargesNow gets their total now. Nothing
    // is written either when the order is no longer in repair.
    enum SettleOutcome { Settled, NotInRepair, ChargesChanged };
    static SettleOutcome Settle(const QString& number, const QDate& pickupDate, const QString& staff,
                                Money confirmedTotal, Money* chargesNow = nullptr);

    // Deletes the order and its charges in one transaction, whatever its state;
    // on failure nothing is deleted and DbError follows the rollback.
    static void Delete(const QString& number);
};
