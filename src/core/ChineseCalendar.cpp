/*
 * Converts Gregorian dates to lunar dates by walking a packed per-year table, and computes
 * solar-term times, sexagenary indexes and Chinese and English date texts. All lunar helpers read
 * the table through word(), which yields 0 outside 1900..2100, so they answer with zero or 29-day
 * values there. SolarToLunar subtracts whole lunar years, then months and the leap month, from the
 * day count since 1900-01-31. Solar terms come from a fixed tropical-year length plus per-term
 * minute offsets; SolarTermName and GanZhiIndexes both depend on them. The text helpers index
 * fixed character strings after reducing numbers with mod().
 */
#include "ChineseCalendar.h"
#include <QLocale>

namespace ChineseCalendar {
namespace {

// One word per lunar year 1900..2100: bits 15..4 the months 1..12 (set = 30
// days), bits 3..0 the leap month; F means no leap month this year and a
// 30-day leap month the year before.
const quint16 kLunarYears[] = {
    0x4BD8, 0x4AE0, 0xA570, 0x54D5, 0xD260, 0xD950, 0x5554, 0x56AF, 0x9AD0, 0x55D2, // 1900
    0x4AE0, 0xA5B6, 0xA4D0, 0xD250, 0xD295, 0xB54F, 0xD6A0, 0xADA2, 0x95B0, 0x4977, // 1910
    0x497F, 0xA4B0, 0xB4B5, 0x6A50, 0x6D40, 0xAB54, 0x2B6F, 0x9570, 0x52F2, 0x4970, // 1920
    0x6566, 0xD4A0, 0xEA50, 0x6A95, 0x5ADF, 0x2B60, 0x86E3, 0x92EF, 0xC8D7, 0xC95F, // 1930
    0xD4A0, 0xD8A6, 0xB55F, 0x56A0, 0xA5B4, 0x25DF, 0x92D0, 0xD2B2, 0xA950, 0xB557, // 1940
    0x6CA0, 0xB550, 0x5355, 0x4DAF, 0xA5B0, 0x4573, 0x52BF, 0xA9A8, 0xE950, 0x6AA0, // 1950
    0xAEA6, 0xAB50, 0x4B60, 0xAAE4, 0xA570, 0x5260, 0xF263, 0xD950, 0x5B57, 0x56A0, // 1960
    0x96D0, 0x4DD5, 0x4AD0, 0xA4D0, 0xD4D4, 0xD250, 0xD558, 0xB540, 0xB6A0, 0x95A6, // 1970
    0x95BF, 0x49B0, 0xA974, 0xA4B0, 0xB27A, 0x6A50, 0x6D40, 0xAF46, 0xAB60, 0x9570, // 1980
    0x4AF5, 0x4970, 0x64B0, 0x74A3, 0xEA50, 0x6B58, 0x5AC0, 0xAB60, 0x96D5, 0x92E0, // 1990
    0xC960, 0xD954, 0xD4A0, 0xDA50, 0x7552, 0x56A0, 0xABB7, 0x25D0, 0x92D0, 0xCAB5, // 2000
    0xA950, 0xB4A0, 0xBAA4, 0xAD50, 0x55D9, 0x4BA0, 0xA5B0, 0x5176, 0x52BF, 0xA930, // 2010
    0x7954, 0x6AA0, 0xAD50, 0x5B52, 0x4B60, 0xA6E6, 0xA4E0, 0xD260, 0xEA65, 0xD530, // 2020
    0x5AA0, 0x76A3, 0x96D0, 0x4AFB, 0x4AD0, 0xA4D0, 0xD0B6, 0xD25F, 0xD520, 0xDD45, // 2030
    0xB5A0, 0x56D0, 0x55B2, 0x49B0, 0xA577, 0xA4B0, 0xAA50, 0xB255, 0x6D2F, 0xADA0, // 2040
    0x4B63, 0x937F, 0x49F8, 0x4970, 0x64B0, 0x68A6, 0xEA5F, 0x6B20, 0xA6C4, 0xAAEF, // 2050
    0x92E0, 0xD2E3, 0xC960, 0xD557, 0xD4A0, 0xDA50, 0x5D55, 0x56A0, 0xA6D0, 0x55D4, // 2060
    0x52D0, 0xA9B8, 0xA950, 0xB4A0, 0xB6A6, 0xAD50, 0x55A0, 0xABA4, 0xA5B0, 0x52B0, // 2070
    0xB273, 0x6930, 0x7337, 0x6AA0, 0xAD50, 0x4B55, 0x4B6F, 0xA570, 0x54E4, 0xD260, // 2080
    0xE968, 0xD520, 0xDAA0, 0x6AA6, 0x56DF, 0x4AE0, 0xA9D4, 0xA4D0, 0xD150, 0xF252, // 2090
    0xD520,                                                                         // 2100
};
// Ties the table length to FirstYear..LastYear, so word() can index the table with y - FirstYear
// once it has checked the range.
static_assert(sizeof kLunarYears / sizeof kLunarYears[0] == LastYear - FirstYear + 1);

// Minutes from 小寒 to each term of the year.
const int kTermMinutes[24] = {0,      21208,  42467,  63836,  85337,  107014, 128867, 150921,
                              173149, 195551, 218072, 240693, 263343, 285989, 308563, 331033,
                              353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758};

const char16_t* const kTermNames[24] = {
    u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分", u"清明", u"谷雨",
    u"立夏", u"小满", u"芒种", u"夏至", u"小暑", u"大暑", u"立秋", u"处暑",
    u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至"};

const char16_t kStems[] = u"甲乙丙丁戊己庚辛壬癸";
const char16_t kBranches[] = u"子丑寅卯辰巳午未申酉戌亥";
const char16_t kAnimals[] = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";
const char16_t kNumerals[] = u"日一二三四五六七八九十";

// Lunar 1900-01-01.
const QDate kLunarStart(1900, 1, 31);
const QDate kLunarEnd(2101, 1, 1); // first day without a lunar date

// Every table read goes through here. A year outside the table gives 0, which reads as no 30-day
// months and no leap month.
int word(int y)
{
    return (y >= FirstYear && y <= LastYear) ? kLunarYears[y - FirstYear] : 0;
}

// n must be 0..10: index 0 is 日 and 10 is 十, which is how ChineseWeekName gets 星期日 from 0.
QString numeral(int n)
{
    return QString(QChar(kNumerals[n]));
}

// In C++, % keeps the sign of a, so negative remainders are lifted: mod(-1, 24) gives 23 rather
// than -1.
int mod(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

} // namespace

int LunarLeapMonth(int y)
{
    // An empty nibble and 0xF both come out as 0, so callers test only for 0.
    const int m = word(y) & 0xF;
    return m == 0xF ? 0 : m;
}

int LunarLeapDays(int y)
{
    if (LunarLeapMonth(y) == 0)
        return 0;
    // The leap month's length is not in this year's word; an F nibble in the next year's word
    // means 30 days. For 2100 the next word is 0, giving 29.
    return (word(y + 1) & 0xF) == 0xF ? 30 : 29;
}

int LunarMonthDays(int y, int m)
{
    if (m < 1 || m > 12)
        return 0;
    // 16 - m maps month 2 to bit 14 and month 12 to bit 4.
    const int bit = (m == 1) ? 15 : 16 - m;
    return (word(y) >> bit) & 1 ? 30 : 29;
}

int LunarYearDays(int y)
{
    if (word(y) == 0)
        return 0;
    // Twelve 29-day months make 348; each set month bit adds one more day, and then the leap
    // month's days are added.
    int days = 348;
    for (int bit = 15; bit >= 4; --bit)
        days += (word(y) >> bit) & 1;
    return days + LunarLeapDays(y);
}

LunarDate SolarToLunar(const QDate& date)
{
    LunarDate r;
    if (!date.isValid() || date < kLunarStart || date >= kLunarEnd)
        return r;
    // Counts days since lunar 1900-01-01; whole lunar years are subtracted until the count is used
    // up.
    qint64 offset = kLunarStart.daysTo(date);
    int year = FirstYear;
    while (offset > 0 && year <= LastYear) {
        offset -= LunarYearDays(year);
        ++year;
    }
    // Overshooting leaves a negative count, so the code steps back one year and adds that year's
    // length to get the day within it. An offset of exactly 0 stops on the first day of the next
    // year and needs no step back.
    if (offset < 0) {
        --year;
        offset += LunarYearDays(year);
    }
    const int leapMonth = LunarLeapMonth(year);
    int month = 0;
    int last = 0;
    bool leap = false;
    // Each pass subtracts one month, and the loop ends once offset goes negative, leaving month on
    // the month that holds the date.
    while (offset >= 0 && month < 12) {
        ++month;
        last = LunarMonthDays(year, month);
        offset -= last;
        // The leap month follows its regular month, so it is subtracted only when the date lies
        // past the regular one. Going negative here puts the date in the leap month, which keeps
        // the regular month's number.
        if (offset >= 0 && month == leapMonth) {
            last = LunarLeapDays(year);
            offset -= last;
            if (offset < 0)
                leap = true;
        }
    }
    r.year = year;
    r.month = month;
    // last is the length of the month subtracted last, so offset + last is the 0-based day within
    // it. Example: 1900-01-31 gives offset 0; month 1 subtracts last, so day = -last + last + 1 =
    // 1.
    r.day = int(offset + last + 1);
    r.leap = leap;
    return r;
}

QDateTime SolarTermTime(int y, int n)
{
    // 31556925974.7 ms per tropical year: work in tenths of a millisecond so
    // that the sum is exact, then round halves to even.
    const qint64 tenths = qint64(y - 1900) * 315569259747LL + qint64(kTermMinutes[mod(n, 24)]) * 600000LL;
    // Example: y = 1900, n = 1 gives 21208 minutes × 600000 = 12724800000 tenths, which is
    // 1272480000 ms after the base.
    qint64 ms = tenths / 10;
    qint64 rest = tenths % 10;
    // For years before 1900, tenths is negative and division truncates toward zero. Tenths -7
    // gives ms 0 and rest -7, corrected here to ms -1 and rest 3, so the rounding below sees a
    // floor and a positive remainder.
    if (rest < 0) {
        rest += 10;
        --ms;
    }
    if (rest > 5 || (rest == 5 && (ms & 1)))
        ++ms;
    // Offsets are counted from this instant, so n = 0 in y = 1900 returns it unchanged as that
    // year's 小寒.
    const QDateTime base(QDate(1900, 1, 6), QTime(2, 5), Qt::UTC);
    const QDateTime t = base.addMSecs(ms);
    // Wall-clock value: the same date and time without a zone.
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

QString TermName(int n)
{
    return QString::fromUtf16(kTermNames[mod(n, 24)]);
}

QString SolarTermName(const QDate& date)
{
    if (!date.isValid())
        return QString();
    const int y = date.year(), m = date.month();
    // Month m holds terms 2m-2 and 2m-1: January checks 0 (小寒) and 1 (大寒), and December checks 22
    // and 23. Only the term's date is compared, not its time.
    if (date == SolarTermTime(y, 2 * m - 2).date())
        return TermName(2 * m - 2);
    if (date == SolarTermTime(y, 2 * m - 1).date())
        return TermName(2 * m - 1);
    return QString();
}

GanZhi GanZhiIndexes(const QDate& date)
{
    GanZhi g;
    if (!date.isValid() || date.year() < 1900)
        return g;
    const int Y = date.year(), M = date.month();
    // T is the month's first term; for February that is term 2, 立春.
    const QDateTime T = SolarTermTime(Y, 2 * M - 2);
    const QDateTime x(date, QTime(0, 0), Qt::UTC);
    g.year = Y - 1864;
    // Before 立春 the date keeps the previous year's index. Here midnight of the date is compared
    // with the term's full time, while the month switch below compares dates only. Example:
    // 2009-01-15 gives 2009 - 1865 = 144, which GanZhiText turns into stem 4 (戊) and branch 0 (子).
    if (M == 1 || (M == 2 && x < T))
        g.year = Y - 1865;
    g.month = Y * 12 + M - 22789;
    // From the day of the month's first term on, the month index is one higher.
    if (date >= T.date())
        g.month = Y * 12 + M - 22788;
    // 1900-01-01 gets index 10, which GanZhiText shows as 甲戌 (10 mod 10 = 0, 10 mod 12 = 10); the
    // index grows by one each day.
    g.day = int(QDate(1900, 1, 1).daysTo(date) + 10);
    g.valid = true;
    return g;
}

QString GanZhiText(int n)
{
    return QString(QChar(kStems[mod(n, 10)])) + QChar(kBranches[mod(n, 12)]);
}

QString ZodiacName(int n)
{
    return QString(QChar(kAnimals[mod(n, 12)]));
}

QString LunarDayName(int d)
{
    // Days 1..10 take 初, so 10 gives 初十; days 11..19 take 十, and days 21..29 take 廿.
    if (d >= 1 && d <= 10)
        return QStringLiteral("初") + numeral(d);
    if (d >= 11 && d <= 19)
        return QStringLiteral("十") + numeral(d - 10);
    if (d == 20)
        return QStringLiteral("二十");
    if (d >= 21 && d <= 29)
        return QStringLiteral("廿") + numeral(d - 20);
    if (d == 30)
        return QStringLiteral("三十");
    return QString();
}

QString LunarMonthName(int m, bool leap)
{
    QString name;
    // A month outside 1..12 leaves name empty, so the result is just 月, or 闰月 when leap.
    if (m == 1)
        name = QStringLiteral("正");
    else if (m >= 2 && m <= 10)
        name = numeral(m);
    else if (m == 11)
        name = QStringLiteral("十一");
    else if (m == 12)
        name = QStringLiteral("腊");
    if (leap)
        name.prepend(QStringLiteral("闰"));
    return name + QStringLiteral("月");
}

QString ChineseYearText(int y)
{
    QString text;
    // Pads to four digits and keeps the last four: 5 gives 零零零五年, and 12345 gives 二三四五年.
    for (QChar c : QString::number(y).rightJustified(4, u'0').right(4)) {
        const int d = c.digitValue();
        text += d == 0 ? QStringLiteral("零") : numeral(d);
    }
    return text + QStringLiteral("年");
}

QString ChineseWeekName(int w)
{
    return QStringLiteral("星期") + numeral(mod(w, 7));
}

QString EnglishDayName(int w, int kind)
{
    const QLocale c = QLocale::c();
    // QLocale counts Monday 1 .. Sunday 7.
    const int qt = mod(w, 7) == 0 ? 7 : mod(w, 7);
    return c.dayName(qt, kind == 0 ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString EnglishMonthName(int m, int kind)
{
    if (m < 1 || m > 12)
        return QString();
    return QLocale::c().monthName(m, kind == 0 ? QLocale::ShortFormat : QLocale::LongFormat);
}

int DaysInMonth(int y, int m)
{
    return QDate(y, m, 1).daysInMonth();
}

int WeekOfYear(const QDate& x, bool iso)
{
    // Sunday-start weeks are derived from the ISO number K, whose weeks start on Monday.
    const int K = x.weekNumber();
    if (iso)
        return K;
    const bool sunday = x.dayOfWeek() == 7;
    // A January date that ISO counts in the previous year's last week falls in week 1. A Sunday
    // there begins a new week, so it is week 2 unless it is 1 January itself.
    if (K > 50 && x.month() == 1) {
        if (sunday)
            return (x.day() == 1) ? 1 : 2;
        return 1;
    }
    const QDate jan1(x.year(), 1, 1);
    int r = K;
    // When 1 January lies in the previous year's ISO week and is not a Sunday, the Sunday-start
    // week 1 precedes ISO week 1, so the ISO number is raised by one.
    if (jan1.weekNumber() > 50 && jan1.dayOfWeek() != 7)
        r = K + 1;
    // A late-December date that ISO puts into next year's week 1 gets the number after 28
    // December's week, which ISO places in the current year.
    if (r == 1 && x.month() == 12)
        return QDate(x.year(), 12, 28).weekNumber() + 1;
    // A Sunday ends an ISO week but begins a Sunday-start week, so it moves up one.
    if (sunday)
        ++r;
    return r;
}

} // namespace ChineseCalendar
