/*
 * Checks `CheckOperatorRight` against rows of the operator table. Each data row names an operator
 * to log in as, a right column, and whether it should be granted. A granted check shows no
 * message, and a refused one shows exactly one prompt with a fixed text, title and flags. The
 * other tests show that rights are read from the table on every call, and that a database failure
 * is reported as an error rather than as a refusal.
 */
#include "Rights.h"
#include "TestSupport.h"
#include "share.h"
#include <QtTest>

class TestRights : public QObject {
    Q_OBJECT
private slots:
    void check_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("granted");
        QTest::newRow("administrator") << "系统管理员" << "jbsz_yssz" << true;
        QTest::newRow("granted") << "张三" << "cgtl_cgrk" << true;
        QTest::newRow("refused") << "张三" << "xsgl_xsck" << false;
        QTest::newRow("missing operator") << "无此人" << "cgtl_cgrk" << false;
        QTest::newRow("empty operator") << "" << "cgtl_cgrk" << false;
        QTest::newRow("quote in name") << "O'Neil" << "cgtl_cgrk" << true;
        // A name shaped to widen a where clause must match no operator, so it is refused.
        QTest::newRow("quote trick") << "x' or '1'='1" << "cgtl_cgrk" << false;
        // `pass` is a column of operator but not a right, so even this operator is refused.
        QTest::newRow("not a right column") << "系统管理员" << "pass" << false;
    }
    void check()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, right);
        QFETCH(bool, granted);
        TestWorld w;
        TestWorld::exec("insert into operator (czy, pass, cgtl_cgrk) values ('张三', '', 1)");
        TestWorld::exec("insert into operator (czy, pass, cgtl_cgrk) values (?, '', 1)", {QStringLiteral("O'Neil")});
        w.login(operatorName);
        QCOMPARE(CheckOperatorRight(right), granted);
        if (granted) {
            QVERIFY(w.messages.shown.isEmpty());
        } else {
            QCOMPARE(w.messages.shown.size(), 1);
            QCOMPARE(w.messages.lastText(), QStringLiteral("对不起，您没有这个权限！"));
            QCOMPARE(w.messages.shown.last().title, QStringLiteral("提示"));
            QCOMPARE(w.messages.shown.last().flags, 64);
        }
    }

    void readEveryTime()
    {
        TestWorld w;
        TestWorld::exec("insert into operator (czy, pass) values ('李四', '')");
        w.login(QStringLiteral("李四"));
        // The right is read again at each call, so the update made after login takes effect
        // immediately.
        QVERIFY(!OperatorHasRight(CurrentOperator, QStringLiteral("ckgl_spzl")));
        TestWorld::exec("update operator set ckgl_spzl=1 where czy='李四'");
        QVERIFY(OperatorHasRight(CurrentOperator, QStringLiteral("ckgl_spzl")));
    }

    void databaseErrorIsShownNotTakenForAMissingRight()
    {
        TestWorld w;
        w.login(QStringLiteral("系统管理员"));
        // With the table gone the lookup fails, and the failure must surface as an error message,
        // not as the refusal text.
        TestWorld::exec("drop table operator");
        QVERIFY(!CheckOperatorRight(QStringLiteral("cgtl_cgrk")));
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY(w.messages.lastText() != QStringLiteral("对不起，您没有这个权限！"));
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
