#pragma once
// Whether a phone sold here is still under the shop's warranty when it comes
// in for repair: the warranty runs from the sale date for the goods' warranty
// months (`kcxx.bxsj`), ending on the same day of the month, or on the month's
// last day where that month is shorter (31 January + 1 month ends on 28 or 29
// February). From the end day on the phone is out of warranty.
#include "GoodsKey.h"
#include <QDate>
#include <QString>
#include <optional>

class RepairWarranty {
public:
    static const QString InWarranty;     // "在保修期内"
    static const QString OutOfWarranty;  // "已过保修期"

    // The first day that is no longer under warranty.
    static QDate End(const QDate& saleDate, int months);
    // The verdict on the intake date; a sale without a readable date cannot
    // show a warranty and counts as out of it.
    static QString Verdict(const QDate& saleDate, int months, const QDate& intakeDate);
    // The goods' warranty months; none when the goods item is not in the catalogue.
    static std::optional<int> Months(const GoodsKey& goods);
};
