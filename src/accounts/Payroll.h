#pragma once
// Monthly staff pay. A month's pay is a snapshot built on demand: for every
// staff member the base pay and allowance of the staff record, the month's
// bonuses and penalties (by staff number) and the month's sales commission (by
// the seller's name, which is all a commission row carries), with one summary
// row per month holding the column sums. Nothing is recalculated afterwards
// when staff records or sales change; the month is generated again.
//
// Pay is handed over in whole fen: each column of a pay row is the fen of its
// figure (base pay and allowance as the staff record holds them, the sums of
// the month's commission rows and bonuses, which older books may hold with
// fractions of a fen), halves up, and the row's total and the month's sums add
// up what is shown.
#include "Money.h"
#include <QString>

class Payroll {
public:
    struct Totals {
        int staff = 0;          // pay rows written
        Money jbgz, btgz, tcje, jcje, hjje;
    };
    // One pay row: base pay, allowance, commission, bonuses less penalties, total.
    struct Pay {
        Money jbgz, btgz, tcje, jcje, hjje;
    };
    // The pay row of those figures, each in whole fen, and their sum.
    static Pay PayOf(Money jbgz, Money btgz, Money tcje, Money jcje);

    // The month key "yyyy-mm" of a year and a month 1 to 12 (2008-03, 2008-11):
    // the form of the commission rows' yf and the bonus records' rq.
    static QString MonthKey(int year, int month);
    static bool MonthExists(const QString& month);

    // Builds the month's pay in one transaction, replacing what the month held:
    // one pay row per staff member in the staff table's order and the summary
    // row. Throws DbError (everything rolled back) or MoneyOverflow.
    static Totals Generate(const QString& month);

    // Deletes the month's pay rows and its summary row in one transaction. The
    // bonus records and commission rows stay.
    static void DeleteMonth(const QString& month);
};
