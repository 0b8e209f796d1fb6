#pragma once
// The charge lines of repair orders (`wxdinfo`): every repair step that costs
// money while the order is "在修". Each write names its operator and is made
// only while the order is still in repair; once it is settled the lines are
// history.
#include "Money.h"
#include <QDate>
#include <QList>
#include <QString>

struct RepairCharge {
    qint64 id = 0;          // wxdinfo.ID
    QString number;         // wxdh
    QDate date;             // wxrq
    Money fee;              // wxfy, stored in whole fen (halves up): what the customer pays
    QString repairer;       // wxr
    QString item;           // wxxm
    QString operatorName;   // czy: the operator logged in, who writes the line
};

class RepairCharges {
public:
    // The order's charges in the order they were entered.
    static QList<RepairCharge> OfOrder(const QString& number);

    // Appends a charge to its order; 0 (nothing written) when the order is not
    // in repair. Returns the new line's ID.
    static qint64 Add(const RepairCharge& charge);
    // Rewrites date, fee, repairer, item and operator of the line charge.id;
    // false (nothing written) when its order is not in repair.
    static bool Change(const RepairCharge& charge);
    // Deletes the line; false when its order is not in repair.
    static bool Remove(qint64 id);
};
