// What every window of the program shares without asking for it: Tab leaves
// date edits, a date typed whole is the date entered, Qt's own texts are
// Chinese, messages and dialogs open over the window they belong to.
#include "EnterKeyNavigator.h"
#include "TestSupport.h"
#include "WindowFaces.h"
#include "WindowServices.h"
#include <QtTest>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A form of four fields: an edit, a date edit, a date-and-time edit, an edit.
struct Form {
    QDialog d;
    QLineEdit* before = new QLineEdit(&d);
    QDateEdit* date = new QDateEdit(QDate(2026, 3, 12), &d);
    QDateTimeEdit* stamp = new QDateTimeEdit(QDateTime(QDate(2026, 3, 12), QTime(9, 30)), &d);
    QLineEdit* after = new QLineEdit(&d);
    QPushButton* ok = new QPushButton(QStringLiteral("确定"), &d);
    explicit Form(bool popup)
    {
        auto* l = new QVBoxLayout(&d);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(date),
                           static_cast<QWidget*>(stamp), static_cast<QWidget*>(after), static_cast<QWidget*>(ok)})
            l->addWidget(w);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(popup);
        stamp->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        d.show();
        QApplication::setActiveWindow(&d);
    }
};
}

class TestWindowServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallWindowServices(); }

    void tabLeavesDateAndTimeEdits_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("onStamp");
        QTest::addColumn<bool>("back");
        QTest::newRow("date, Tab") << false << false << false;
        QTest::newRow("date with calendar, Tab") << true << false << false;
        QTest::newRow("date, Shift+Tab") << false << false << true;
        QTest::newRow("date and time, Tab") << false << true << false;
        QTest::newRow("date and time, Shift+Tab") << false << true << true;
    }
    void tabLeavesDateAndTimeEdits()
    {
        QFETCH(bool, popup);
        QFETCH(bool, onStamp);
        QFETCH(bool, back);
        Form f(popup);
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        QDateTimeEdit* edit = onStamp ? static_cast<QDateTimeEdit*>(f.stamp) : f.date;
        const QDateTime was = edit->dateTime();
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* expected = onStamp ? (back ? static_cast<QWidget*>(f.date) : f.after)
                                    : (back ? static_cast<QWidget*>(f.before) : f.stamp);
        QCOMPARE(QApplication::focusWidget() == expected || expected->isAncestorOf(QApplication::focusWidget()), true);
        // What is typed next goes into the next field, not into the date.
        if (auto* e = qobject_cast<QLineEdit*>(expected)) {
            QTest::keyClicks(e, "3000");
            QCOMPARE(e->text(), QStringLiteral("3000"));
        }
        QCOMPARE(edit->dateTime(), was);
    }

    void arrowsAndTypingStillChangeTheDate()
    {
        Form f(true);
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        f.date->setFocus();
        f.date->setCurrentSection(QDateTimeEdit::MonthSection);
        QTest::keyClick(f.date, Qt::Key_Up);
        QCOMPARE(f.date->date(), QDate(2026, 4, 12));
        f.date->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(f.date, "25");
        QCOMPARE(f.date->date(), QDate(2026, 4, 25));
        QVERIFY(f.date->hasFocus());
    }

    // A date typed in the form shown, with or without its separators, is the
    // date entered, however the focus came into the edit; typing that reads as
    // no date leaves the date as it was. A month or year typed into its field
    // over a day it lacks takes that month's last day. A key that no more
    // typing could make a date of is refused and dropped: the keys after it
    // are taken as if it had not been typed.
    void typedDatesAreTheDatesEntered_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("onStamp");
        QTest::addColumn<QDateTime>("was");
        QTest::addColumn<int>("section");   // where the cursor is put; NoSection: where the focus left it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDateTime>("expected");   // invalid: as it was
        const QDate march1(2026, 3, 1);
        const QDateTime unchanged;
        const QDateTime nov20(QDate(2025, 11, 20), QTime(8, 15, 45));
        const QDateTime jan31(QDate(2026, 1, 31), QTime(8, 15, 45));
        const QDateTime leapDay(QDate(2024, 2, 29), QTime(8, 15, 45));
        const auto at = [](QDate d) { return QDateTime(d, QTime(8, 15, 45)); };
        const int anywhere = QDateTimeEdit::NoSection, year = QDateTimeEdit::YearSection,
                  month = QDateTimeEdit::MonthSection;
        const struct {
            bool stamp;
            QDateTime was;
            int section;
            const char* typed;
            QDateTime expected;
        } cases[] = {
            {false, nov20, anywhere, "2026-03-01", march1.startOfDay()},
            {false, nov20, anywhere, "2026-3-1", march1.startOfDay()},
            {false, nov20, anywhere, "20260301", march1.startOfDay()},
            {false, nov20, anywhere, "2026/3/1", march1.startOfDay()},
            {false, nov20, anywhere, "2026-03-0", unchanged},
            {true, nov20, anywhere, "2026-03-01 09:30:00", QDateTime(march1, QTime(9, 30))},
            {true, nov20, anywhere, "20260301093000", QDateTime(march1, QTime(9, 30))},
            {true, nov20, anywhere, "2026-3-1 9:05", QDateTime(march1, QTime(9, 5, 45))},
            {true, nov20, anywhere, "2026-03-01", QDateTime(march1, QTime(8, 15, 45))},
            // Refused keys: the 3 of month 13, the 0 of day 30 in February,
            // a fourth field, a ninth digit, the 4 of hour 24, a "-" among the
            // time. What follows them is taken.
            {false, nov20, anywhere, "2026-13-01", QDate(2026, 1, 1).startOfDay()},
            {false, nov20, anywhere, "2026-132-01", QDate(2026, 12, 1).startOfDay()},
            {false, nov20, anywhere, "2026-02-30", QDate(2026, 2, 3).startOfDay()},
            {false, nov20, anywhere, "2026-3-1-5", QDate(2026, 3, 15).startOfDay()},
            {false, nov20, anywhere, "202603011", march1.startOfDay()},
            {true, nov20, anywhere, "2026-03-01 24:00", QDateTime(march1, QTime(2, 0, 45))},
            {true, nov20, anywhere, "2026-03-01 09-:30", QDateTime(march1, QTime(9, 30, 45))},
            // A letter or a sign is refused like any key that makes no date.
            {false, at(QDate(2026, 5, 10)), year, "202x5", QDate(2025, 5, 10).startOfDay()},
            {false, at(QDate(2025, 3, 15)), QDateTimeEdit::DaySection, "1x5", QDate(2025, 3, 15).startOfDay()},
            {false, at(QDate(2024, 6, 1)), year, "20x23", QDate(2023, 6, 1).startOfDay()},
            {false, nov20, anywhere, "2026-0a3-+01", march1.startOfDay()},
            {true, nov20, anywhere, "2026-03-01 0X9:3,0", QDateTime(march1, QTime(9, 30, 45))},
            // "<": Backspace takes back the last key taken, the 1 (the 3 was refused).
            {false, nov20, anywhere, "2026-13<2-1", QDate(2026, 2, 1).startOfDay()},
            // A month or year over a day it lacks.
            {false, jan31, month, "04", QDate(2026, 4, 30).startOfDay()},
            {false, jan31, month, "2", QDate(2026, 2, 28).startOfDay()},
            {true, jan31, month, "04", at(QDate(2026, 4, 30))},
            {false, jan31, year, "2026-02", QDate(2026, 2, 28).startOfDay()},
            {true, jan31, year, "2026-4", at(QDate(2026, 4, 30))},
            {false, leapDay, year, "2025", QDate(2025, 2, 28).startOfDay()},
            {true, leapDay, year, "2025", at(QDate(2025, 2, 28))},
            {false, leapDay, year, "2028", QDate(2028, 2, 29).startOfDay()},
        };
        for (const char* focus : {"Tab", "Shift+Tab", "click"})
            for (const auto& c : cases)
                QTest::addRow("%s into the %s at %s: %s", focus, c.stamp ? "date and time" : "date",
                              qPrintable(c.was.date().toString(Qt::ISODate)), c.typed)
                    << QString::fromLatin1(focus) << c.stamp << c.was << c.section << QString::fromLatin1(c.typed)
                    << c.expected;
    }
    void typedDatesAreTheDatesEntered()
    {
        QFETCH(QString, focus);
        QFETCH(bool, onStamp);
        QFETCH(QDateTime, was);
        QFETCH(int, section);
        QFETCH(QString, typed);
        QFETCH(QDateTime, expected);
        Form f(false);
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        f.date->setDate(was.date());
        f.stamp->setDateTime(was);
        QDateTimeEdit* edit = onStamp ? static_cast<QDateTimeEdit*>(f.stamp) : f.date;
        if (focus == "Tab") {
            QWidget* before = onStamp ? static_cast<QWidget*>(f.date) : f.before;
            before->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (focus == "Shift+Tab") {
            QWidget* after = onStamp ? static_cast<QWidget*>(f.after) : f.stamp;
            after->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            auto* line = edit->findChild<QLineEdit*>();
            QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
        }
        QVERIFY(edit->hasFocus());
        if (section != QDateTimeEdit::NoSection)
            edit->setSelectedSection(QDateTimeEdit::Section(section));
        for (QChar c : typed) {
            if (c == '<')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
        const QDateTime now = edit->dateTime();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // leaving keeps it
        QCOMPARE(edit->dateTime(), now);
        if (!expected.isValid())
            expected = onStamp ? was : was.date().startOfDay();
        QCOMPARE(onStamp ? edit->dateTime() : edit->date().startOfDay(), expected);
    }

    void enterLeavesTheDateForTheNextField()
    {
        Form f(true);
        new EnterKeyNavigator({f.before, f.date, f.after}, f.ok, &f.d);
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        f.date->setFocus();
        QTest::keyClick(f.date, Qt::Key_Return);
        QVERIFY(f.after->hasFocus());
        QCOMPARE(f.date->date(), QDate(2026, 3, 12));
    }

    // A dialog opens centred on the window it belongs to, moved inside the
    // screen where that window stands at its edge; a message box likewise.
    void dialogsAndMessagesOpenCentredOnTheirWindow_data()
    {
        QTest::addColumn<QPoint>("ownerAt");
        QTest::addColumn<bool>("message");
        QTest::newRow("dialog") << QPoint(60, 50) << false;
        QTest::newRow("message") << QPoint(60, 50) << true;
        QTest::newRow("dialog at the screen's edge") << QPoint(-150, -120) << false;
    }
    void dialogsAndMessagesOpenCentredOnTheirWindow()
    {
        QFETCH(QPoint, ownerAt);
        QFETCH(bool, message);
        QDialog owner;
        owner.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        owner.setGeometry(QRect(ownerAt, QSize(420, 300)));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QApplication::setActiveWindow(&owner);
        const QRect screen = owner.screen()->availableGeometry();
        const QRect ownerRect = owner.geometry();

        QRect opened;
        QWidget* shown = nullptr;
        if (message) {
            QTimer::singleShot(0, [&] {
                shown = QApplication::activeModalWidget();
                if (shown && shown != &owner) {
                    opened = shown->frameGeometry();
                    QTest::keyClick(shown, Qt::Key_Return);
                }
            });
            WindowMessages().MessageBox(QStringLiteral("请填写仓库名称信息！"), QStringLiteral("提示"),
                                        Mb::Ok | Mb::IconInformation);
            QVERIFY(shown && shown != &owner);
        } else {
            QDialog d(&owner);
            d.setFixedSize(200, 120);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            opened = d.frameGeometry();
        }
        QVERIFY(screen.contains(opened));
        if (screen.contains(ownerRect)) {
            QVERIFY2((opened.center() - ownerRect.center()).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(opened.x()).arg(opened.y())));
        } else {
            QCOMPARE(opened.topLeft(), screen.topLeft());
        }
    }

    // The windows' Chinese is drawn in one sans CJK face, whichever other CJK
    // faces the machine has: on a machine not set to Chinese the Kai face
    // installed for the printouts used to take the Chinese of every window.
    // Letters and digits stay in the face the font resolves to; where the
    // system gives the windows a CJK face of its own (a machine set to
    // Chinese), that face draws the Chinese as well, as it did before.
    void windowsDrawTheirChineseInTheSansFace_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("the application's font") << QString();
        QTest::newRow("宋体") << QStringLiteral("font-family: '宋体'; font-size: 9pt;");
        QTest::newRow("楷体_GB2312, a document's title")
            << QStringLiteral("font-family: '楷体_GB2312'; font-size: 20pt; font-weight: bold;");
        QTest::newRow("Arial Black") << QStringLiteral("font-family: 'Arial Black'; font-weight: bold;");
        QTest::newRow("Times New Roman") << QStringLiteral("font-family: 'Times New Roman'; font-style: italic;");
    }
    void windowsDrawTheirChineseInTheSansFace()
    {
        QFETCH(QString, style);
        const QString sans = WindowChineseFamily();
        QVERIFY2(!sans.isEmpty(), "no sans CJK face installed");
        QLabel label;
        label.setStyleSheet(style);
        label.ensurePolished();
        const auto faces = [&](const QString& text) {
            QTextLayout layout(text, label.font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QStringList out;
            for (const QGlyphRun& run : layout.glyphRuns())
                if (!out.contains(run.rawFont().familyName(), Qt::CaseInsensitive))
                    out << run.rawFont().familyName();
            return out;
        };
        const auto family = [](const QFont& f) {
            const QString name = QFontInfo(f).family();
            return name.left(name.indexOf(QLatin1String(" [")));
        };
        const auto hasHan = [](const QString& f) {
            return QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese);
        };
        const QString latin = family(label.font());
        // Only a system that gives CJK faces itself may put a CJK face first.
        if (!hasHan(family(QFontDatabase::systemFont(QFontDatabase::GeneralFont))))
            QVERIFY2(!hasHan(latin), qPrintable(latin));
        const QStringList letters = faces(QStringLiteral("Mate60 Pro"));
        QVERIFY2(letters.size() == 1 && letters.first().compare(latin, Qt::CaseInsensitive) == 0,
                 qPrintable(letters.join(QStringLiteral(", ")) + QStringLiteral(" in place of ") + latin));
        const QString chinese = hasHan(latin) ? latin : sans;
        const QStringList drawn = faces(QStringLiteral("销售出库单客户名称"));
        QVERIFY2(drawn.size() == 1 && drawn.first().compare(chinese, Qt::CaseInsensitive) == 0,
                 qPrintable(drawn.join(QStringLiteral(", ")) + QStringLiteral(" in place of ") + chinese));
    }

    void qtsOwnTextsAreChinese()
    {
        // The edits' right-click menu: 撤消, 剪切, 复制, 粘贴, 全选…
        QLineEdit e(QStringLiteral("文字"));
        std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        QVERIFY(!texts.isEmpty());
        for (const QString& t : texts) {
            const bool chinese = std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
            QVERIFY2(chinese, qPrintable(texts.join(", ")));
        }
    }
};

QTEST_MAIN(TestWindowServices)
#include "tst_windowservices.moc"
