#pragma once
// Staff (ygxx). Documents, journal rows, money records and repair orders store
// the staff member's name as handling person and commission is booked by name,
// so numbers and names are both unique, and a modification carries the name
// (and, for the pay tables, number and post) into them in the same transaction.
#include "Money.h"
#include <QDate>
#include <QString>

struct StaffRecord {
    QString gh;     // number, the key
    QString xm;     // name
    QString pyjm;
    QString xb;     // 男 / 女
    QString sfzh;
    QString zw;     // post
    QString lxdh;
    QString zz;
    QDate rzrq;     // date of joining
    Money jbgz;     // base pay
    Money btgz;     // allowance
};

class StaffStore {
public:
    static bool numberTaken(const QString& gh, const QString& exceptGh = QString());
    static bool nameTaken(const QString& xm, const QString& exceptName = QString());
    static void add(const StaffRecord& s);
    // The row and the rename statements; the caller runs them in one transaction.
    static void applyModify(const QString& oldGh, const QString& oldName, const StaffRecord& s);
    static void modify(const QString& oldGh, const QString& oldName, const StaffRecord& s);
    // A name in the goods journal or in a price-protection or rebate summary blocks the delete.
    static bool hasHandledBusiness(const QString& name);
    static void remove(const QString& gh);
};
