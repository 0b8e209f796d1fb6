/*
 * Checks the calendar routines against known dates: solar-to-lunar conversion inside its table and
 * at both ends, the table's month and leap-month lookups, sexagenary names of year, month and day,
 * solar term times and names, the Chinese and English text helpers, two ways of numbering weeks,
 * and the festival list's lookup, replacement and background colours. Each slot ending in _data
 * adds named rows, and the slot of the same name without the suffix runs once per row, reading the
 * columns back with QFETCH under the names they were added with. The festival slots each build
 * their own TFestivalList, so a change made in one is not seen by another.
 */
#include "ChineseCalendar.h"
#include "TFestivalList.h"
#include <QtTest>

using namespace ChineseCalendar;

class TestChineseCalendar : public QObject {
    Q_OBJECT

private slots:
    // Year 0 with month and day 0 marks a date the conversion cannot place; the four boundary rows
    // pin the covered range to 1900-01-31 through 2100-12-31, and one day outside either end gives
    // no date. The 2026 rows put the lunar new year's eve on the 29th of the twelfth month, so
    // nothing may assume that month ends on a 30th.
    void lunarDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("year");   // 0: no lunar date
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("leap");
        QTest::newRow("before the table") << QDate(1900, 1, 30) << 0 << 0 << 0 << false;
        QTest::newRow("first lunar day") << QDate(1900, 1, 31) << 1900 << 1 << 1 << false;
        QTest::newRow("last covered day") << QDate(2100, 12, 31) << 2100 << 12 << 1 << false;
        QTest::newRow("after the table") << QDate(2101, 1, 1) << 0 << 0 << 0 << false;
        QTest::newRow("new year 2000") << QDate(2000, 2, 5) << 2000 << 1 << 1 << false;
        QTest::newRow("eve 2000") << QDate(2000, 2, 4) << 1999 << 12 << 29 << false;
        QTest::newRow("new year 2009") << QDate(2009, 1, 26) << 2009 << 1 << 1 << false;
        QTest::newRow("new year 2100") << QDate(2100, 2, 9) << 2100 << 1 << 1 << false;
        QTest::newRow("new year 2026") << QDate(2026, 2, 17) << 2026 << 1 << 1 << false;
        QTest::newRow("eve 2026") << QDate(2026, 2, 16) << 2025 << 12 << 29 << false;
        // The fourth month of 2020 ends on 05-22 as its 30th day; the next day starts the leap
        // fourth month, which keeps month number 4 and only sets leap, and 06-21 begins the
        // ordinary fifth month.
        QTest::newRow("leap 4th month 2020") << QDate(2020, 5, 23) << 2020 << 4 << 1 << true;
        QTest::newRow("day before it") << QDate(2020, 5, 22) << 2020 << 4 << 30 << false;
        QTest::newRow("after leap 4th month") << QDate(2020, 6, 21) << 2020 << 5 << 1 << false;
        QTest::newRow("leap 2nd month 2023") << QDate(2023, 3, 22) << 2023 << 2 << 1 << true;
        QTest::newRow("2009-10-22") << QDate(2009, 10, 22) << 2009 << 9 << 5 << false;
        QTest::newRow("2010-01-01") << QDate(2010, 1, 1) << 2009 << 11 << 17 << false;
        QTest::newRow("mid-autumn 2025") << QDate(2025, 10, 6) << 2025 << 8 << 15 << false;
    }
    void lunarDates()
    {
        QFETCH(QDate, date);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, leap);
        // Each field is compared on its own, so a failing row names the part that differs: year,
        // month, day or leap flag.
        const LunarDate l = SolarToLunar(date);
        QCOMPARE(l.year, year);
        QCOMPARE(l.month, month);
        QCOMPARE(l.day, day);
        QCOMPARE(l.leap, leap);
    }

    // Checks the table lookups without converting any date: LunarLeapMonth gives 0 for a year
    // without a leap month, LunarLeapDays gives 0 for such a year and 29 or 30 otherwise, and
    // LunarMonthDays takes a year and a month number counted from 1.
    void lunarTable()
    {
        QCOMPARE(LunarLeapMonth(2020), 4);
        QCOMPARE(LunarLeapMonth(1907), 0);      // F: no leap month of its own
        QCOMPARE(LunarLeapDays(1906), 30);      // because 1907 ends in F
        QCOMPARE(LunarLeapDays(2020), 29);
        QCOMPARE(LunarLeapDays(2021), 0);
        QCOMPARE(LunarMonthDays(1900, 1), 29);  // 4BD8: bit 15 clear
        QCOMPARE(LunarMonthDays(1900, 2), 30);  // bit 14 set
        // 384 days is more than twelve months of at most 30 days can hold (360), so the year's
        // length includes its leap month.
        QCOMPARE(LunarYearDays(2020), 384);
        // The days of the lunar years add up to the Gregorian distance between new years.
        QCOMPARE(LunarYearDays(2025), int(QDate(2025, 1, 29).daysTo(QDate(2026, 2, 17))));
    }

    // Rows give each date's sexagenary year, zodiac animal, month and day; 1900-01-01 is the
    // earliest day accepted, one day after the date nothingBefore1900 refuses. 2009-01-26, the
    // lunar new year of 2009 in lunarDates, still names 戊子 and 鼠, so the year changes at 立春 and
    // not at the lunar new year, while its month already differs from early January's.
    void sexagenaryNames_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("zodiac");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::newRow("2009-10-22") << QDate(2009, 10, 22) << "己丑" << "牛" << "甲戌" << "庚子";
        QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << "己亥" << "猪" << "丙子" << "甲戌";
        // 立春 2009 falls late on 02-03: the month turns on the day, the year at the time.
        QTest::newRow("before 立春's time") << QDate(2009, 2, 3) << "戊子" << "鼠" << "丙寅" << "己卯";
        QTest::newRow("after 立春") << QDate(2009, 2, 4) << "己丑" << "牛" << "丙寅" << "庚辰";
        QTest::newRow("January") << QDate(2009, 1, 26) << "戊子" << "鼠" << "乙丑" << "辛未";
        QTest::newRow("new year 2026") << QDate(2026, 2, 17) << "丙午" << "马" << "庚寅" << "壬戌";
    }
    void sexagenaryNames()
    {
        QFETCH(QDate, date);
        QFETCH(QString, year);
        QFETCH(QString, zodiac);
        QFETCH(QString, month);
        QFETCH(QString, day);
        // GanZhiIndexes gives positions in the cycle of sixty names for year, month and day, with
        // valid cleared for a date it refuses; GanZhiText turns a position into its name, and
        // ZodiacName names the animal from the year's position.
        const GanZhi g = GanZhiIndexes(date);
        QVERIFY(g.valid);
        QCOMPARE(GanZhiText(g.year), year);
        QCOMPARE(ZodiacName(g.year), zodiac);
        QCOMPARE(GanZhiText(g.month), month);
        QCOMPARE(GanZhiText(g.day), day);
    }

    // The day before the earliest date sexagenaryNames accepts is refused by both routines:
    // GanZhiIndexes clears valid and SolarToLunar returns a date whose isValid is false.
    void nothingBefore1900()
    {
        QVERIFY(!GanZhiIndexes(QDate(1899, 12, 31)).valid);
        QVERIFY(!SolarToLunar(QDate(1899, 12, 31)).isValid());
    }

    // SolarTermTime takes a year and a term index from 0 and gives a UTC date-time to the
    // millisecond: index 0 falls on 1900-01-06 and index 2 on 2009-02-03, so two indexes pass in
    // each month, starting with January. SolarTermName names a term only on the calendar day it
    // falls and gives an empty string on every other day, as 2009-02-04 shows.
    void solarTerms()
    {
        QCOMPARE(SolarTermTime(2009, 2), QDateTime(QDate(2009, 2, 3), QTime(23, 27, 31, 242), Qt::UTC));
        QCOMPARE(SolarTermTime(1900, 0), QDateTime(QDate(1900, 1, 6), QTime(2, 5), Qt::UTC));
        // Half milliseconds round to even: 5 years give ...873.5 ms, 15 years ...620.5 ms.
        QCOMPARE(SolarTermTime(1905, 0).time().msec(), 874);
        QCOMPARE(SolarTermTime(1915, 0).time().msec(), 620);
        QCOMPARE(SolarTermName(QDate(2009, 2, 3)), QStringLiteral("立春"));
        QCOMPARE(SolarTermName(QDate(2009, 2, 4)), QString());
        QCOMPARE(SolarTermName(QDate(2026, 12, 22)), QStringLiteral("冬至"));
        QCOMPARE(SolarTermName(QDate(2026, 4, 5)), QStringLiteral("清明"));
        // Every month has its two terms, in order.
        for (int m = 1; m <= 12; ++m) {
            QStringList names;
            for (int d = 1; d <= DaysInMonth(2026, m); ++d)
                if (!SolarTermName(QDate(2026, m, d)).isEmpty())
                    names << SolarTermName(QDate(2026, m, d));
            QCOMPARE(names, (QStringList{TermName(2 * m - 2), TermName(2 * m - 1)}));
        }
    }

    void texts()
    {
        QCOMPARE(GanZhiText(0), QStringLiteral("甲子"));
        QCOMPARE(GanZhiText(59), QStringLiteral("癸亥"));
        // The two lists pair up by position; 0 and 31, outside a lunar month's 1 to 30, give an
        // empty name.
        const QStringList days = {"", "初一", "初十", "十一", "十九", "二十", "廿一", "廿九", "三十", ""};
        const int n[] = {0, 1, 10, 11, 19, 20, 21, 29, 30, 31};
        for (int i = 0; i < days.size(); ++i)
            QCOMPARE(LunarDayName(n[i]), days[i]);
        // LunarMonthName takes the month number and the leap flag; months 1 and 12 have names of
        // their own, 11 takes the plain number form, and a leap month is prefixed with 闰.
        QCOMPARE(LunarMonthName(1, false), QStringLiteral("正月"));
        QCOMPARE(LunarMonthName(11, false), QStringLiteral("十一月"));
        QCOMPARE(LunarMonthName(12, false), QStringLiteral("腊月"));
        QCOMPARE(LunarMonthName(5, true), QStringLiteral("闰五月"));
        // Years are written digit by digit, each 0 as 零, not read out as a number.
        QCOMPARE(ChineseYearText(2009), QStringLiteral("二零零九年"));
        QCOMPARE(ChineseYearText(1990), QStringLiteral("一九九零年"));
        // Weekdays count from 0 for Sunday to 6 for Saturday in both the Chinese and the English
        // helpers, while EnglishMonthName numbers months from 1.
        QCOMPARE(ChineseWeekName(0), QStringLiteral("星期日"));
        QCOMPARE(ChineseWeekName(6), QStringLiteral("星期六"));
        QCOMPARE(EnglishDayName(0, 0), QStringLiteral("Sun"));
        QCOMPARE(EnglishMonthName(12, 1), QStringLiteral("December"));
    }

    // With iso true the week is the ISO one, so 2024-12-30 is week 1. With iso false weeks start
    // on Sunday, and week 1 is the part of the first week that holds January 1, however short:
    // 2022-01-01, a Saturday, is week 1 on its own, and the next day starts week 2.
    void weekOfYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("iso");
        QTest::addColumn<int>("week");
        QTest::newRow("iso") << QDate(2026, 1, 1) << true << 1;
        QTest::newRow("iso, late December") << QDate(2024, 12, 30) << true << 1;
        // 2026-01-01 is a Thursday: weeks from Sunday, the Sunday after starts week 2.
        QTest::newRow("Thursday Jan 1") << QDate(2026, 1, 1) << false << 1;
        QTest::newRow("first Saturday") << QDate(2026, 1, 3) << false << 1;
        QTest::newRow("first Sunday") << QDate(2026, 1, 4) << false << 2;
        QTest::newRow("Monday after") << QDate(2026, 1, 5) << false << 2;
        // 2022-01-01 is a Saturday in ISO week 52 of 2021.
        QTest::newRow("Saturday Jan 1") << QDate(2022, 1, 1) << false << 1;
        QTest::newRow("Sunday Jan 2") << QDate(2022, 1, 2) << false << 2;
        QTest::newRow("Monday Jan 3") << QDate(2022, 1, 3) << false << 2;
        // 2023-01-01 is a Sunday.
        QTest::newRow("Sunday Jan 1") << QDate(2023, 1, 1) << false << 1;
        QTest::newRow("week after it") << QDate(2023, 1, 2) << false << 1;
        // 2024-12-30 is a Monday in ISO week 1 of 2025; 2024 has 52 ISO weeks.
        QTest::newRow("late December") << QDate(2024, 12, 30) << false << 53;
        // 2024-01-01 was a Monday, so week 2 starts on 01-07; Sunday 12-29 comes 357 days, 51
        // weeks, later and starts week 53, and the Monday after stays in it.
        QTest::newRow("Sunday before") << QDate(2024, 12, 29) << false << 53;
    }
    void weekOfYear()
    {
        QFETCH(QDate, date);
        QFETCH(bool, iso);
        QFETCH(int, week);
        QCOMPARE(WeekOfYear(date, iso), week);
    }

    // The colour tells where a festival comes from: red for a solar date, purple for a lunar one,
    // navy for one set by a weekday of a month; an empty text goes with an invalid QColor. When
    // several match, the texts are joined by a space, and the 2010-02-14 and 2023-01-01 rows show
    // lunar taking the colour over solar and solar over weekday.
    void festivals_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor red(Qt::red), purple(0x80, 0, 0x80), navy(0, 0, 0x80);
        QTest::newRow("solar") << QDate(2026, 10, 1) << "国际音乐日" << red;
        QTest::newRow("solar 2") << QDate(2026, 3, 21) << "世界儿歌日" << red;
        QTest::newRow("solar 3") << QDate(2026, 10, 8) << "世界视觉日" << red;
        QTest::newRow("none") << QDate(2026, 1, 20) << "" << QColor();
        // The eve is found on 2026-02-16, the 29th of the twelfth lunar month in lunarDates, so it
        // is the day before the new year, whatever that month's length.
        QTest::newRow("eve") << QDate(2026, 2, 16) << "除夕" << purple;
        QTest::newRow("lunar new year") << QDate(2026, 2, 17) << "春节" << purple;
        QTest::newRow("mother's day") << QDate(2026, 5, 10) << "国际母亲节" << navy;
        // 国际母亲节 falls on 2026-05-10, the second Sunday of May; the first Sunday, 05-03, matches
        // nothing.
        QTest::newRow("not the first Sunday") << QDate(2026, 5, 3) << "" << QColor();
        QTest::newRow("thanksgiving") << QDate(2026, 11, 26) << "感恩节" << navy;
        // January 2026 has four Sundays after the 4th: the 25th is the fourth and the last.
        QTest::newRow("last Sunday, also fourth") << QDate(2026, 1, 25) << "世界麻风日" << navy;
        QTest::newRow("first Sunday") << QDate(2026, 1, 4) << "黑人日" << navy;
        // 2023-01-01 is a Sunday: New Year's Day and the first Sunday; the 29th the fifth and last.
        QTest::newRow("solar and week") << QDate(2023, 1, 1) << "新年元旦 黑人日" << red;
        // 2023-01-29 is the fifth Sunday of January and still matches 世界麻风日, so that festival
        // follows the last Sunday, not the fourth.
        QTest::newRow("fifth Sunday") << QDate(2023, 1, 29) << "世界麻风日" << navy;
        // The lunar new year of 2010 fell on Valentine's Day: the lunar text comes first.
        QTest::newRow("lunar and solar") << QDate(2010, 2, 14) << "春节 西方情人节" << purple;
        QTest::newRow("eve 2010") << QDate(2010, 2, 13) << "除夕" << purple;
        // 2020-05-22 is the last day of the fourth month, the leap fourth month follows:
        // no eve of a month 00 entry, the month number stays the same.
        QTest::newRow("before a leap month") << QDate(2020, 5, 22) << "" << QColor();
    }
    void festivals()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // A default-constructed list already holds the built-in festivals the rows expect.
        const TFestivalList list;
        const Festival f = list.FestivalText(date);
        QCOMPARE(f.text, text);
        QCOMPARE(f.colour, colour);
    }

    // Adding under a key already present replaces that entry: the count stays the same, the entry
    // moves to the end written as key=text, the spaces around the text are trimmed, and lookups
    // see the new colour. Kind 3, an empty key and an empty text are refused, and the lunar 0101
    // entry still reads 春节 afterwards.
    void addFestivalReplacesAndMovesToTheEnd()
    {
        TFestivalList list;
        const int solar = list.SolarFestivals.Count();
        QVERIFY(list.AddFestival(TFestivalList::Solar, "0101", Qt::blue, "  元旦  "));
        QCOMPARE(list.SolarFestivals.Count(), solar);
        QCOMPARE(list.SolarFestivals.Texts().last(), QStringLiteral("0101=元旦"));
        QCOMPARE(list.SolarFestival(QDate(2026, 1, 1)).colour, QColor(Qt::blue));
        QVERIFY(!list.AddFestival(3, "0101", Qt::blue, "x"));
        QVERIFY(!list.AddFestival(TFestivalList::Lunar, "", Qt::blue, "x"));
        QVERIFY(!list.AddFestival(TFestivalList::Lunar, "0101", Qt::blue, ""));
        QCOMPARE(list.LunarFestival(1, 1).text, QStringLiteral("春节"));
    }

    // FestivalBackColor reads the mark lists and not the festival colours, returning an invalid
    // colour when no mark matches. 2026-02-17 is both solar 0217 and lunar 0101, and the lunar
    // mark wins. When two week marks match one day, the one put later gives the colour, and 02-10,
    // the second Tuesday, matches neither.
    void backgroundColours()
    {
        TFestivalList list;
        QVERIFY(!list.FestivalBackColor(QDate(2026, 2, 17)).isValid());
        list.SolarMarks.Put("0217", "", Qt::yellow);
        list.LunarMarks.Put("0101", "", Qt::green);
        QCOMPARE(list.FestivalBackColor(QDate(2026, 2, 17)), QColor(Qt::green)); // lunar first
        list.LunarMarks.Clear();
        QCOMPARE(list.FestivalBackColor(QDate(2026, 2, 17)), QColor(Qt::yellow));
        // February 2026 has four Tuesdays (3, 10, 17, 24): the 24th is the fourth and the last.
        list.WeekMarks.Put("0242", "", Qt::cyan);
        QCOMPARE(list.FestivalBackColor(QDate(2026, 2, 24)), QColor(Qt::cyan));
        list.WeekMarks.Put("0252", "", Qt::magenta); // the last one wins
        QCOMPARE(list.FestivalBackColor(QDate(2026, 2, 24)), QColor(Qt::magenta));
        QVERIFY(!list.FestivalBackColor(QDate(2026, 2, 10)).isValid());
    }
};

// No application object is created; nothing here needs one.
QTEST_APPLESS_MAIN(TestChineseCalendar)
#include "tst_chinesecalendar.moc"
