#include "ChineseCalendar.h"
#include "Clock.h"
#include "LssCalendar.h"
#include "Tfrmwnl.h"
#include "WindowServices.h"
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
    // The window as the program shows it: its Chinese in the windows' sans
    // CJK face, not the Kai face a machine not set to Chinese would give it
    // once the printouts' fonts are installed.
    void initTestCase() { InstallWindowServices(); }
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

    void festivalNamesShowWhole()
    {
        Tfrmwnl w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TLssCalendar* cal = w.LssCalendar1;
        const QFontMetrics fm(cal->FittedFonts().FtvTextFont.font);
        // One line of festival text, Chinese glyphs and all, fits its strip.
        QVERIFY2(fm.boundingRect(QStringLiteral("国际声援")).height() <= cal->FtvRect().height(),
                 qPrintable(QString("%1 > %2").arg(fm.boundingRect(QStringLiteral("国际声援")).height()).arg(cal->FtvRect().height())));
        QVERIFY(cal->FestivalLineHeight() <= cal->FtvRect().height());

        const QStringList palestine = cal->FestivalCellLines(QDate(2025, 11, 29));
        QCOMPARE(palestine.join(QString()), QStringLiteral("国际声援巴勒斯坦人民国际日"));
        QCOMPARE(palestine.size(), 2);

        // A whole year: every name whole; where the names do not all fit, the
        // first ones whole and then "…".
        for (QDate d(2025, 1, 1); d.year() == 2025; d = d.addDays(1)) {
            const QString text = cal->FtvList().FestivalText(d).text;
            const QStringList lines = cal->FestivalCellLines(d);
            for (const QString& l : lines)
                QVERIFY2(fm.horizontalAdvance(l) <= cal->FtvRect().width(), qPrintable(d.toString() + " " + l));
            QVERIFY(lines.size() <= 2);
            QString shown = lines.join(QString());
            shown.remove(u' ');
            if (shown.endsWith(u'…')) {
                shown.chop(1);
                QString names;
                bool whole = false;
                for (const QString& n : text.split(u' ', Qt::SkipEmptyParts)) {
                    names += n;
                    whole = whole || names == shown;
                }
                QVERIFY2(whole, qPrintable(d.toString() + " " + lines.join("/")));
            } else {
                QCOMPARE(shown, QString(text).remove(u' '));
            }
            // The cell keeps room for its day number above the festival lines.
            QVERIFY(cal->CellDayRect(d).height() > 0);
            QVERIFY(cal->CellFtvRect(d).top() > cal->CellDayRect(d).top());
        }
        const QStringList april = cal->FestivalCellLines(QDate(2026, 4, 1));
        QVERIFY(april.last().endsWith(u'…'));

        // The last row's festival lines end inside the window.
        cal->setDate(QDate(2025, 11, 20));
        const int last = cal->CellIndex(QDate(2025, 12, 1));
        QVERIFY(last >= 35);
        const QRect strip = cal->CellFtvRect(QDate(2025, 12, 1)).translated(cal->CellRect(last).topLeft());
        QVERIFY(strip.top() + int(cal->FestivalCellLines(QDate(2025, 12, 1)).size()) * cal->FestivalLineHeight()
                <= cal->height());
    }

    void escapeClosesTheWindow()
    {
        Tfrmwnl w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TLssCalendar* cal = w.LssCalendar1;
        cal->setFocus();
        QTest::keyClick(cal, Qt::Key_Right);
        QCOMPARE(cal->Date(), QDate(2026, 1, 21));
        QVERIFY(w.isVisible());
        QTest::keyClick(cal, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestCalendarWindow)
#include "tst_calendarwindow.moc"
