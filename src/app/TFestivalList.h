#pragma once
// The festivals of the calendar: three lists of festival texts (by Gregorian
// date, by lunar date, by the n-th weekday of a month) and three lists of
// background colours keyed the same way.
#include "TFestivalEntries.h"
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

struct Festival {
    QString text;
    QColor colour; // invalid when none is found (−1)
    bool found() const { return colour.isValid(); }
};

class TFestivalList {
public:
    enum Kind { Solar = 0, Lunar = 1, Week = 2 };

    TFestivalList(); // with the built-in festivals

    TFestivalEntries SolarFestivals;
    TFestivalEntries LunarFestivals;
    TFestivalEntries WeekFestivals;
    TFestivalEntries SolarMarks;
    TFestivalEntries LunarMarks;
    TFestivalEntries WeekMarks;

    bool AddFestival(int kind, const QString& key, const QColor& colour, const QString& text);

    Festival SolarFestival(const QDate& date) const;
    Festival LunarFestival(int lunarMonth, int lunarDay) const;
    Festival WeekFestival(const QDate& date) const;
    // Every festival of the day joined by blanks, coloured as the first found.
    Festival FestivalText(const QDate& date) const;
    // The background colour of the day, invalid when none.
    QColor FestivalBackColor(const QDate& date) const;

    // The built-in festival texts ("key=text").
    static const QStringList& BuiltInSolar();
    static const QStringList& BuiltInLunar();
    static const QStringList& BuiltInWeek();

private:
    static Festival lookup(const TFestivalEntries& list, const QString& key);
    static QStringList weekKeys(const QDate& date);
};
