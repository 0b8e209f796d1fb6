#pragma once
// The condition of the multi-criteria search dialogs of the statements and
// queries: every filled criterion, in the dialog's order, joined by "and";
// a text criterion contained in its column ("模糊查询") or equal to it
// ("精确查询"), unless the dialog says it always uses one form; a ticked date
// range includes both ends. Nothing filled and no dates: every row.
// What the user typed is bound and matched literally.
#include "SearchFilter.h"
#include <QDate>
#include <QList>
#include <QString>

class SearchCriteria {
public:
    // SerialPart: a part of a serial, found by the rule of the same serial
    // (without regard to case, width or invisible characters).
    enum Match { ByMode, AlwaysContains, AlwaysExact, SerialPart };

    // A text criterion; its value is trimmed, a blank one is left out.
    void text(const QString& column, const QString& value, Match match = ByMode);
    // The date range, at its place in the order; left out when not ticked.
    void dates(const QString& column, bool ticked, const QDate& from, const QDate& to);

    // exact: the dialog's "精确查询" is chosen.
    SearchFilter BuildSearchCondition(bool exact) const;

private:
    struct Entry {
        QString column, value;
        Match match = ByMode;
        bool isDate = false;
        bool ticked = false;
        QDate from, to;
    };
    QList<Entry> entries_;
};
