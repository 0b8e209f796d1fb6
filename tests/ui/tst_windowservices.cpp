// What every window of the program shares without asking for it: Tab leaves
// date edits, Qt's own texts are Chinese, messages and dialogs open over the
// window they belong to.
#include "EnterKeyNavigator.h"
#include "TestSupport.h"
#include "WindowServices.h"
#include <QtTest>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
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
