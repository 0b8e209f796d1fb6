#pragma once
// Bonuses (positive amounts) and penalties (negative amounts) of staff members,
// entered one by one with a date and a reason. A month's pay counts the
// records of that month by staff number when it is generated; a record entered
// for a month whose pay has been generated already counts in that month's pay
// row of the staff member and the month's totals at once, and a deleted record
// is taken back out of them the same way: the row is then what generating the
// month again gives (its bonuses in whole fen, Payroll), so the pay still adds up.
#include "Money.h"
#include <QDate>
#include <QString>

struct StaffReward {
    QDate date;
    QString gh;          // staff number
    QString xm;          // name
    QString zw;          // post
    Money amount;        // negative for a penalty
    QString reason;      // trimmed when stored
    QString operatorName;   // czy: the operator logged in
};

class StaffRewards {
public:
    // Writes the record (entered by the current operator) and, when the month
    // of its date has pay, counts it in the staff member's pay row of that
    // month and the month's totals, all in one transaction. Returns the record's ID.
    // Throws DbError or MoneyOverflow with nothing written.
    static qint64 Add(const StaffReward& reward);
    // Deletes one record and, when the month it counts in has pay, takes it out
    // of the staff member's pay row of that month and the month's totals, all in
    // one transaction. Throws DbError or MoneyOverflow with nothing changed.
    static void Remove(qint64 id);
};
