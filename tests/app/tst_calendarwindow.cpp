#include "ChineseCalendar.h"
#include "Clock.h"
#include "LssCalendar.h"
#include "Tfrmwnl.h"
#include <QtTest>
#include <QSignalSpy>

// The perpetual calendar window and its calendar control, offscreen.
class TestCalendarWindow : public QObject {
    Q_OBJECT

    static void clickArrow(TLssCalendar* cal, int i)
    {
        QTest::mouseClick(cal, Qt::LeftButton, Qt::NoModifier, cal->ArrowRect(i).center());
    }

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(10, 0))); }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void opensOnTodaysMonthWithLunarTexts()
    {
        Tfrmwnl w;
        QCOMPARE(w.windowTitle(), QStringLiteral("万年历查询"));
        QCOMPARE(w.size(), QSize(647, 457));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TLssCalendar* cal = w.LssCalendar1;
        QCOMPARE(cal->Date(), QDate(2026, 1, 20));
        QCOMPARE(cal->TitleText(), QStringLiteral("2026年1月"));
        // 2026-01-01 is a Thursday: the grid starts on Sunday 2025-12-28.
        QCOMPARE(cal->FirstDate(), QDate(2025, 12, 28));
        QCOMPARE(cal->WeekName(0), QStringLiteral("星期日"));
        QCOMPARE(cal->LunarText(QDate(2026, 1, 20)), QStringLiteral("大寒"));  // a term day
        QCOMPARE(cal->LunarText(QDate(2026, 1, 19)), QStringLiteral("腊月"));  // first of the month
        QCOMPARE(cal->LunarText(QDate(2026, 1, 21)), QStringLiteral("初三"));
        QCOMPARE(cal->LunarText(QDate(2026, 1, 5)), QStringLiteral("小寒"));
        // The window's festivals carry no colour of their own: black.
        const Festival f = cal->FtvList().FestivalText(QDate(2026, 1, 1));
        QCOMPARE(f.text, QStringLiteral("新年元旦"));
        QCOMPARE(f.colour, QColor(Qt::black));
        // Default styles: lunar text in a right-hand strip of 40 %, festivals in a bottom quarter.
        QCOMPARE(cal->LunarRect().width(), int(std::lround(cal->CellWidth() / 2.5)));
        QCOMPARE(cal->FtvRect().height(), int(std::lround(cal->CellHeight() / 4.0)));
        QCOMPARE(cal->FtvRect().width(), cal->CellWidth());
        QVERIFY(!cal->grab().isNull());
    }

    void navigation()
    {
        Tfrmwnl w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TLssCalendar* cal = w.LssCalendar1;
        QSignalSpy changes(cal, &TLssCalendar::OnChange);
        clickArrow(cal, 2);
        QCOMPARE(cal->Date(), QDate(2026, 2, 20));
        QCOMPARE(cal->TitleText(), QStringLiteral("2026年2月"));
        // February 2026 starts on a Sunday: a full week of January leads.
        QCOMPARE(cal->FirstDate(), QDate(2026, 1, 25));
        QCOMPARE(cal->LunarText(QDate(2026, 2, 17)), QStringLiteral("正月"));
        clickArrow(cal, 3);
        QCOMPARE(cal->Date(), QDate(2027, 2, 20));
        clickArrow(cal, 0);
        clickArrow(cal, 1);
        QCOMPARE(cal->Date(), QDate(2026, 1, 20));
        QCOMPARE(changes.count(), 4);

        // Clicking a cell selects its day, also one of the month before.
        QTest::mouseClick(cal, Qt::LeftButton, Qt::NoModifier, cal->CellRect(0).center());
        QCOMPARE(cal->Date(), QDate(2025, 12, 28));

        QTest::keyClick(cal, Qt::Key_PageDown);
        QCOMPARE(cal->Date(), QDate(2026, 1, 28));
        QTest::keyClick(cal, Qt::Key_End);
        QCOMPARE(cal->Date(), QDate(2026, 1, 31));
        QTest::keyClick(cal, Qt::Key_Right);
        QCOMPARE(cal->Date(), QDate(2026, 2, 1));
        QTest::keyClick(cal, Qt::Key_Up);
        QCOMPARE(cal->Date(), QDate(2026, 1, 25));
        QTest::keyClick(cal, Qt::Key_Home);
        QCOMPARE(cal->Date(), QDate(2026, 1, 1));
        QTest::keyClick(cal, Qt::Key_Down, Qt::ShiftModifier); // with shift: nothing
        QCOMPARE(cal->Date(), QDate(2026, 1, 1));
        QSignalSpy clicks(cal, &TLssCalendar::OnClick);
        QTest::keyClick(cal, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
    }

    void staysWithin1900To2100()
    {
        TLssCalendar cal;
        cal.resize(647, 457);
        cal.setDate(QDate(1900, 1, 15));
        cal.KeyDown(Qt::Key_PageUp);
        QCOMPARE(cal.Date(), QDate(1900, 1, 15));
        // The December 1899 days of the first row have no lunar text.
        QCOMPARE(cal.FirstDate(), QDate(1899, 12, 31));
        QCOMPARE(cal.LunarText(QDate(1899, 12, 31)), QString());
        QVERIFY(!cal.grab().isNull());
        cal.setDate(QDate(2100, 12, 15));
        cal.KeyDown(Qt::Key_PageDown);
        QCOMPARE(cal.Date(), QDate(2100, 12, 15));
        cal.setDate(QDate(2101, 1, 1));
        QCOMPARE(cal.Date(), QDate(2100, 12, 15));
        // Month arithmetic clips the day to the month's length.
        cal.setDate(QDate(2026, 1, 31));
        cal.KeyDown(Qt::Key_PageDown);
        QCOMPARE(cal.Date(), QDate(2026, 2, 28));
    }

    void hintTexts()
    {
        TLssCalendar cal;
        cal.resize(647, 457);
        QCOMPARE(cal.HintTextFor(QDate(2023, 3, 22)),
                 QStringLiteral("公元= 2023年3月22日 星期三  第12周\n"
                                "农历= 二零二三年闰二月初一\n"
                                "干支= 癸卯(兔)年乙卯月己卯日\n"
                                "节日= 世界水日"));
        QCOMPARE(cal.LunarText(QDate(2023, 3, 22)), QStringLiteral("闰二月"));
        QCOMPARE(cal.HintTextFor(QDate(2026, 2, 17)).split('\n').last(), QStringLiteral("节日= 春节"));
        // Days before the lunar table: the lines stay, without their texts.
        QCOMPARE(cal.HintTextFor(QDate(1899, 12, 31)).split('\n').mid(1),
                 (QStringList{"农历= ", "干支= "}));

        cal.setDate(QDate(2009, 10, 22));
        cal.setDisplay(&TLssCalendar::ChineseEar, true);
        QCOMPARE(cal.TitleText(), QStringLiteral("己丑(牛)年甲戌月"));
        QCOMPARE(cal.LunarText(QDate(2009, 10, 22)), QStringLiteral("庚子"));
        cal.setDisplay(&TLssCalendar::ChineseEar, false);
        cal.setDisplay(&TLssCalendar::EnWeekName, true);
        QCOMPARE(cal.TitleText(), QStringLiteral("October 2009"));
        QCOMPARE(cal.WeekName(6), QStringLiteral("Sat"));
        cal.setDisplay(&TLssCalendar::UseISO8601, true);
        QCOMPARE(cal.WeekName(0), QStringLiteral("Mon"));
        // 2009-10-01 is a Thursday: the Monday-first grid starts on 2009-09-28.
        QCOMPARE(cal.FirstDate(), QDate(2009, 9, 28));
    }

    void hintFollowsTheMouse()
    {
        Tfrmwnl w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TLssCalendar* cal = w.LssCalendar1;
        const int cell = cal->CellIndex(QDate(2026, 1, 1));
        QTest::mouseMove(cal, cal->CellRect(cell).center());
        QTRY_VERIFY(cal->Hint()->isVisible());
        QVERIFY(cal->Hint()->Text().startsWith(QStringLiteral("公元= 2026年1月1日 星期四")));
        QVERIFY(cal->Hint()->Text().endsWith(QStringLiteral("节日= 新年元旦")));
        QTest::mouseMove(cal, cal->ArrowRect(3).center());
        QTRY_COMPARE(cal->Hint()->Text(), QStringLiteral("下一年"));
        QTest::mouseMove(cal, QPoint(cal->width() / 2, cal->CellHeight() + 2)); // week row
        QTRY_VERIFY(!cal->Hint()->isVisible());
    }

    void longFestivalTextIsCut()
    {
        TLssCalendar cal;
        cal.resize(300, 210);
        const int limit = cal.FestivalByteLimit();
        QVERIFY(limit >= 6);
        // 0401 holds a long text of Chinese characters and brackets.
        const QString full = cal.FtvList().FestivalText(QDate(2026, 4, 1)).text;
        QVERIFY(TLssCalendar::ByteLength(full) > limit);
        const QString cut = cal.FestivalCellText(QDate(2026, 4, 1));
        QVERIFY(cut.endsWith(QStringLiteral("…")));
        const QString kept = cut.chopped(1);
        QVERIFY(full.startsWith(kept));
        QVERIFY(TLssCalendar::ByteLength(kept) <= limit - 2);
        QVERIFY(TLssCalendar::ByteLength(kept) >= limit - 3);
        // An odd limit would split a character: one byte less instead.
        cal.FtvList().AddFestival(TFestivalList::Solar, "0402", Qt::red, "a" + QString(20, QChar(u'九')));
        const QString odd = cal.FestivalCellText(QDate(2026, 4, 2)).chopped(1);
        QVERIFY(TLssCalendar::ByteLength(odd) <= limit - 2);
        // A text within the limit stays whole.
        cal.FtvList().AddFestival(TFestivalList::Solar, "0403", Qt::red, "元旦");
        QCOMPARE(cal.FestivalCellText(QDate(2026, 4, 3)), QStringLiteral("元旦"));
    }
};

QTEST_MAIN(TestCalendarWindow)
#include "tst_calendarwindow.moc"
