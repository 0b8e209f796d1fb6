/*
 * Checks NumberEdit on plain QLineEdits: which keys it lets through for each kind, what Exit does
 * with the text when an edit is left, and how CheckAll walks the edits of a dialog. Exit fills a
 * blank edit with its default and passes it, or keeps bad text and reports one error.
 * ScriptedMessages records each message box instead of showing it, so the tests can assert its
 * text, title and icon.
 */
#include "MessageService.h"
#include "NumberEdit.h"
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

class TestNumberEdit : public QObject {
    Q_OBJECT
private slots:
    void keysAreFiltered_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Money keeps digits and one point and drops letters, minus signs and blanks, so "1a2-.5
        // x" becomes "12.5". Integer also drops the point and gives "125". Backspace then removes
        // the last kept character.
        QTest::newRow("money") << int(NumberEdit::Money) << "1a2-.5 x" << "12.5";
        QTest::newRow("integer") << int(NumberEdit::Integer) << "1a2-.5" << "125";
    }
    void keysAreFiltered()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit e;
        NumberEdit::install(&e, NumberEdit::Kind(kind));
        QTest::keyClicks(&e, typed);
        QCOMPARE(e.text(), shown);
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), shown.left(shown.size() - 1));
    }

    void leaveCheck_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("good");
        // A blank text becomes the default passed at install: "0" for money and "12" for integer.
        // Bad texts are left unchanged.
        QTest::newRow("empty money") << int(NumberEdit::Money) << " " << "0" << true;
        QTest::newRow("money") << int(NumberEdit::Money) << "1999.50" << "1999.50" << true;
        QTest::newRow("two points") << int(NumberEdit::Money) << "1.2.3" << "1.2.3" << false;
        QTest::newRow("lone point") << int(NumberEdit::Money) << "." << "." << false;
        QTest::newRow("pasted letters") << int(NumberEdit::Money) << "12元" << "12元" << false;
        QTest::newRow("empty warranty") << int(NumberEdit::Integer) << "" << "12" << true;
        // An eleven-digit integer is refused with the same message that every bad row here
        // expects.
        QTest::newRow("too large") << int(NumberEdit::Integer) << "99999999999" << "99999999999" << false;
    }
    void leaveCheck()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(bool, good);
        ScriptedMessages messages;
        QLineEdit e;
        // The third argument picks the message shown on failure, and the fourth is the default
        // text for a blank edit.
        NumberEdit::install(&e, NumberEdit::Kind(kind), NumberEdit::NotMoney,
                            kind == NumberEdit::Integer ? "12" : "0");
        e.setText(text);
        QCOMPARE(NumberEdit::Exit(&e), good);
        QCOMPARE(e.text(), after);
        if (good) {
            QVERIFY(messages.shown.isEmpty());
        } else {
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.lastText(), QString("输入的不是货币型数据！请检查。"));
            QCOMPARE(messages.shown.last().title, QString("提示"));
            QCOMPARE(messages.shown.last().icon(), Mb::IconError);
        }
    }

    void checkAllStopsAtFirstBadEditInFocusOrder()
    {
        ScriptedMessages messages;
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* a = new QLineEdit(&d);
        auto* b = new QLineEdit(&d);
        auto* c = new QLineEdit(&d);
        for (auto* e : {a, b, c}) l->addWidget(e);
        NumberEdit::install(a, NumberEdit::Money);
        NumberEdit::install(b, NumberEdit::Money, NumberEdit::NotValid);
        NumberEdit::install(c, NumberEdit::Money, NumberEdit::NotMoney);
        c->setText("x");
        b->setText("1..");
        a->clear();
        // The edits are checked in focus order a, b, c. Empty a becomes "0" and passes, then b's
        // "1.." fails with the NotValid message. The check stops there, which is why exactly one
        // message is recorded.
        QVERIFY(!NumberEdit::CheckAll(&d));
        QCOMPARE(a->text(), QString("0"));
        QCOMPARE(messages.texts(), QStringList{"输入的数据不合法！请检查。"});
        b->setText("1.5");
        // Once b is valid, the walk reaches c, whose "x" fails with c's own NotMoney message.
        QVERIFY(!NumberEdit::CheckAll(&d));
        QCOMPARE(messages.lastText(), QString("输入的不是货币型数据！请检查。"));
        c->setText("2");
        QVERIFY(NumberEdit::CheckAll(&d));
        // MoneyValue gives back b's text exactly as entered.
        QCOMPARE(NumberEdit::MoneyValue(b).text(), QString("1.5"));
    }
};

QTEST_MAIN(TestNumberEdit)
#include "tst_numberedit.moc"
