#pragma once
// The Chinese calendar behind the perpetual calendar: lunar dates from a table
// of the lunar years 1900 to 2100, the 24 solar terms, the sexagenary (干支)
// names and the Chinese texts of dates. No widgets here, so the arithmetic can
// be checked on its own.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace ChineseCalendar {

// The years the lunar table covers.
constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;

// Lunar table access, for years FirstYear..LastYear (0 outside).
int LunarLeapMonth(int y);          // 0, or 1..12
int LunarLeapDays(int y);           // 0 without a leap month, else 29 or 30
int LunarMonthDays(int y, int m);   // 29 or 30
int LunarYearDays(int y);

struct LunarDate {
    int year = 0;
    int month = 0;     // 1..12
    int day = 0;       // 1..30
    bool leap = false; // the leap month after `month`
    bool isValid() const { return year != 0; }
};
// All fields zero before 1900-01-31 (lunar 1900-01-01) and from 2101-01-01 on.
LunarDate SolarToLunar(const QDate& date);

// Date and time of term n (0 小寒 .. 23 冬至) in Gregorian year y, as a wall-clock
// value (the time zone plays no part in it).
QDateTime SolarTermTime(int y, int n);
// The term name when `date` is the day of one of its month's two terms, else "".
QString SolarTermName(const QDate& date);
// The name of term n (0..23).
QString TermName(int n);

struct GanZhi {
    int year = 0, month = 0, day = 0;
    bool valid = false; // nothing is computed for years before 1900
};
GanZhi GanZhiIndexes(const QDate& date);

QString GanZhiText(int n);              // 0 gives 甲子
QString ZodiacName(int n);              // 0 gives 鼠
QString LunarDayName(int d);            // 初一 .. 三十, "" otherwise
QString LunarMonthName(int m, bool leap); // 正月, 十一月, 闰五月
QString ChineseYearText(int y);         // 2009 gives 二零零九年
QString ChineseWeekName(int w);         // 0 gives 星期日
QString EnglishDayName(int w, int kind);  // w 0 = Sunday; kind 0 short, 1 long
QString EnglishMonthName(int m, int kind); // m 1..12; kind 0 short, 1 long
int DaysInMonth(int y, int m);

// The week number shown in the calendar's hint: ISO 8601 weeks, or weeks that
// start on Sunday.
int WeekOfYear(const QDate& date, bool iso);

} // namespace ChineseCalendar
