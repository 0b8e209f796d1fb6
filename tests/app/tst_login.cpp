/*
 * Drives the login dialog and the lock dialog through their widgets against a fresh test database
 * that holds one extra operator. The tests check the messages shown, the operator recorded and
 * whether the program would have ended. Each test first builds a World, which sends any end
 * request to a recording lambda and adds the operator with password "pw". Its destructor removes
 * that handler before the database goes away. Messages are caught by the TestWorld rather than
 * shown, so tests compare their texts, titles and flags. Tests that read the main window's status
 * bar publish it in the global frmMain and clear it again at the end.
 */
#include "BaseSet.h"
#include "DataFolder.h"
#include "OperatorAdmin.h"
#include "PasswordCipher.h"
#include "ProgramEnd.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "Tfrmlikai.h"
#include "Tfrmlogin.h"
#include "share.h"
#include <QtTest>
#include <QToolButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

// The login and the lock against a fresh database with the operator 张三
// (password "pw"). Ending the program is observed, not carried out.
class TestLogin : public QObject {
    Q_OBJECT

    struct World {
        // Declared first, so it is built before the constructor body adds the operator: the
        // operator lands in this world's fresh database. It is also destroyed after the destructor
        // body has removed the handler.
        TestWorld w;
        // -1 means no end was requested. Any end code, including 0, counts as an end, which is why
        // ended() tests >= 0 and not > 0.
        int endedWith = -1;
        World()
        {
            // The login and lock code call this instead of really quitting, so the test process
            // survives and can look at the code that was asked for.
            SetEndProgramHandler([this](int code) { endedWith = code; });
            OperatorAdmin::Add(QStringLiteral("张三"), QStringLiteral("pw"));
        }
        // Clears the handler, so no later end request reaches a lambda that captures this
        // destroyed World.
        ~World() { SetEndProgramHandler({}); }
        bool ended() const { return endedWith >= 0; }
    };

    // Types the password and presses Enter in the password edit.
    static void confirm(Tfrmlogin& dlg, const QString& password)
    {
        // Each attempt goes through the password edit and Enter. The login counts its wrong tries
        // per confirmation, not per keystroke.
        dlg.PasswordEdt->setText(password);
        QTest::keyClick(dlg.PasswordEdt, Qt::Key_Return);
    }

private slots:
    // Each row lists the passwords tried in order for the operator. Blanks around the right one
    // are accepted, but a change of case is not. Three wrong tries are forgiven, and only a fourth
    // wrong one ends the program.
    void passwords_data()
    {
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<bool>("ended");
        QTest::newRow("right") << QStringList{"pw"} << true << false;
        QTest::newRow("blanks around") << QStringList{"  pw "} << true << false;
        QTest::newRow("case matters") << QStringList{"PW"} << false << false;
        QTest::newRow("three wrong then right") << QStringList{"a", "b", "c", "pw"} << true << false;
        QTest::newRow("fourth wrong ends") << QStringList{"a", "b", "c", "d"} << false << true;
    }
    void passwords()
    {
        QFETCH(QStringList, attempts);
        QFETCH(bool, succeeded);
        QFETCH(bool, ended);
        World world;
        // The main window must exist and be published in frmMain, because a successful login
        // writes the operator into its first status pane, which is checked below.
        TfrmMain main;
        frmMain = &main;
        Tfrmlogin dlg;
        dlg.FormShow();
        // Two entries: the built-in administrator and the operator added by World, in that order.
        QCOMPARE(dlg.UserCmb->count(), 2);
        dlg.UserCmb->setCurrentText(QStringLiteral("张三"));
        for (const QString& a : attempts)
            confirm(dlg, a);

        QCOMPARE(dlg.LoginSucceeded, succeeded);
        QCOMPARE(world.ended(), ended);
        QStringList expected;
        // Every attempt except a final right one was wrong, but only the first three wrong tries
        // give the retry message. For {a,b,c,pw}, wrongs is 4-1=3, giving three messages. For
        // {a,b,c,d}, wrongs is 4, capped at 3, and the ending message follows as a fourth.
        const int wrongs = int(attempts.size()) - (succeeded ? 1 : 0);
        for (int i = 0; i < qMin(wrongs, 3); ++i)
            expected << QStringLiteral("密码错误，请重新输入！");
        if (ended)
            expected << QStringLiteral("对不起，错误密码连续输入超过三次！");
        QCOMPARE(world.w.messages.texts(), expected);
        // Every message shown, retry or ending, uses the Warning title and icon.
        for (const MessageRecord& m : world.w.messages.shown) {
            QCOMPARE(m.title, QStringLiteral("Warning"));
            QCOMPARE(m.icon(), Mb::IconWarning);
        }
        // On failure nothing is recorded: the current operator stays empty, the status pane stays
        // blank and the dialog is rejected.
        QCOMPARE(CurrentOperator, succeeded ? QStringLiteral("张三") : QString());
        QCOMPARE(main.StatusText(0), succeeded ? QStringLiteral("当前操作员：张三") : QString());
        QCOMPARE(dlg.result(), int(succeeded ? QDialog::Accepted : QDialog::Rejected));
        // Cleared so that no later test reaches this stack object through the global.
        frmMain = nullptr;
    }

    // Three wrong tries, then a new FormShow, then one more wrong try. Because FormShow starts the
    // wrong-try count again, this fourth wrong try in total must not end the program.
    void counterStartsAgainWithEachShow()
    {
        World world;
        Tfrmlogin dlg;
        dlg.FormShow();
        dlg.UserCmb->setCurrentText(QStringLiteral("张三"));
        for (int i = 0; i < 3; ++i)
            confirm(dlg, QStringLiteral("x"));
        dlg.FormShow();
        dlg.UserCmb->setCurrentText(QStringLiteral("张三"));
        confirm(dlg, QStringLiteral("x"));
        QVERIFY(!world.ended());
    }

    // FormShow creates the backup folder under the data folder. It also fills a non-editable list
    // with the administrator first, masks the password, and shows no message.
    void showPreparesBackupFolderAndList()
    {
        World world;
        QVERIFY(!QDir(world.w.folder() + "/backup").exists());
        Tfrmlogin dlg;
        dlg.FormShow();
        QVERIFY(QDir(world.w.folder() + "/backup").exists());
        QCOMPARE(dlg.UserCmb->itemText(0), QStringLiteral("系统管理员"));
        QCOMPARE(dlg.UserCmb->itemText(1), QStringLiteral("张三"));
        QVERIFY(!dlg.UserCmb->isEditable());
        QCOMPARE(dlg.PasswordEdt->echoMode(), QLineEdit::Password);
        QVERIFY(world.w.messages.shown.isEmpty());
    }

    // Changing the version in baseset makes FormShow show a reminder with its own title and flags
    // and ask for the end. The operator list is left empty.
    void otherVersionEnds()
    {
        World world;
        TestWorld::exec("update baseset set ver='2.0'");
        Tfrmlogin dlg;
        dlg.FormShow();
        QVERIFY(world.ended());
        QCOMPARE(world.w.messages.texts(), QStringList{"您使用的不是当前3.0版的数据库。。。"});
        QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("提醒"));
        QCOMPARE(world.w.messages.shown[0].flags, 48);
        QCOMPARE(dlg.UserCmb->count(), 0);
    }

    // On a right login with stock present, the stored StartDate is compared with the fixed test
    // clock. A stored date after the clock ends the program. An equal or earlier date passes
    // unchanged. An empty or unparsable value is overwritten with the clock's date. Without any
    // stock row, nothing is checked and nothing is stamped.
    void dateGuard_data()
    {
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("after");
        // The clock stands at 2026-01-20.
        QTest::newRow("computer date earlier ends") << true << "2026-01-21" << true << "2026-01-21";
        QTest::newRow("same date passes") << true << "2026-01-20" << false << "2026-01-20";
        QTest::newRow("later date passes") << true << "2025-12-31" << false << "2025-12-31";
        QTest::newRow("empty is stamped") << true << "" << false << "2026-01-20";
        QTest::newRow("not a date is stamped") << true << "2026-13-45" << false << "2026-01-20";
        QTest::newRow("no stock, no guard") << false << "2026-05-01" << false << "2026-05-01";
        QTest::newRow("no stock, no stamp") << false << "" << false << "";
    }
    void dateGuard()
    {
        QFETCH(bool, stock);
        QFETCH(QString, stored);
        QFETCH(bool, ended);
        QFETCH(QString, after);
        World world;
        // A single stock-in row is enough to turn the date guard on.
        if (stock)
            TestWorld::exec("insert into sprkinfo (spmc, rksl, ck) values ('iPhone', 1, '总仓')");
        // Stored before the dialog exists, so the login reads this value.
        BaseSet::setValue("StartDate", stored);
        Tfrmlogin dlg;
        dlg.FormShow();
        dlg.UserCmb->setCurrentText(QStringLiteral("张三"));
        confirm(dlg, QStringLiteral("pw"));
        QCOMPARE(world.ended(), ended);
        // The right password is always typed here, so only the date guard can stop the login.
        // Ending and success are therefore opposites.
        QCOMPARE(dlg.LoginSucceeded, !ended);
        // Shows whether the login stamped, kept or left the stored value.
        QCOMPARE(BaseSet::text("StartDate"), after);
        if (ended) {
            QCOMPARE(world.w.messages.texts(),
                     QStringList{"系统日期不对，上次使用时间是：2026-01-21，请不要随意\n\n修改电脑日期，以免生成的单据出错！"});
            QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("提示"));
            QCOMPARE(world.w.messages.shown[0].flags, 48);
        } else {
            QVERIFY(world.w.messages.shown.isEmpty());
        }
    }

    // The operator's password is replaced by the older reversible encryption under the settings
    // key. A wrong try must leave that stored value as it is. The right try logs in and rewrites
    // the value as a hash. That hash accepts the old password and rejects others under the same
    // key.
    void legacyPasswordIsRewrittenAsHash()
    {
        World world;
        const QByteArray key = AppSettings::passwordKey().toUtf8();
        TestWorld::exec("update operator set pass=? where czy='张三'", {EncryptPassword("旧密码1", key)});
        Tfrmlogin dlg;
        dlg.FormShow();
        dlg.UserCmb->setCurrentText(QStringLiteral("张三"));
        confirm(dlg, QStringLiteral("wrong"));
        QVERIFY(!IsPasswordHash(TestWorld::scalar("select pass from operator where czy='张三'").toString()));
        confirm(dlg, QStringLiteral("旧密码1"));
        QVERIFY(dlg.LoginSucceeded);
        const QString stored = TestWorld::scalar("select pass from operator where czy='张三'").toString();
        QVERIFY(IsPasswordHash(stored));
        QVERIFY(VerifyPassword(stored, QStringLiteral("旧密码1"), key));
        QVERIFY(!VerifyPassword(stored, QStringLiteral("wrong"), key));
    }

    // With the operator table empty, the list is empty. Confirming an empty password gets the
    // ordinary wrong-password message and leaves no current operator.
    void noOperatorRowRefuses()
    {
        World world;
        TestWorld::exec("delete from operator");
        Tfrmlogin dlg;
        dlg.FormShow();
        QCOMPARE(dlg.UserCmb->count(), 0);
        confirm(dlg, QString());
        QVERIFY(!dlg.LoginSucceeded);
        QVERIFY(CurrentOperator.isEmpty());
        QCOMPARE(world.w.messages.texts(), QStringList{"密码错误，请重新输入！"});
    }

    // BitBtn1 cancels: even with a password typed, it rejects the dialog without logging anyone
    // in.
    void cancelLeavesLoggedOut()
    {
        World world;
        Tfrmlogin dlg;
        dlg.FormShow();
        dlg.PasswordEdt->setText("pw");
        dlg.BitBtn1->click();
        QVERIFY(!dlg.LoginSucceeded);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(CurrentOperator.isEmpty());
    }

    // Enter on a focused push button presses that button, not the dialog default. SureBtn logs in,
    // BitBtn1 cancels, and in both cases the dialog closes.
    void enterOnAButtonPressesIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("确定") << "SureBtn" << true;
        QTest::newRow("取消") << "BitBtn1" << false;
    }
    void enterOnAButtonPressesIt()
    {
        QFETCH(QString, button);
        QFETCH(bool, succeeded);
        World world;
        Tfrmlogin dlg;
        // Shown for real and awaited, so that focus and key delivery behave as they do on screen.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.UserCmb->setCurrentText(QStringLiteral("张三"));
        dlg.PasswordEdt->setText("pw");
        auto* b = dlg.findChild<QPushButton*>(button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(dlg.LoginSucceeded, succeeded);
        QCOMPARE(dlg.result(), int(succeeded ? QDialog::Accepted : QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
    }

    // ---- lock ------------------------------------------------------------------

    void lockNeedsCurrentOperatorsPassword_data()
    {
        // Only the password of the logged-in operator unlocks, and blanks around it are ignored.
        // The administrator's password does not unlock, and nothing unlocks for a name that has no
        // operator row.
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("right") << "张三" << " pw " << true;
        QTest::newRow("wrong") << "张三" << "pw2" << false;
        QTest::newRow("another operator's password") << "张三" << "admin-secret" << false;
        QTest::newRow("operator without a row") << "无此人" << "" << false;
    }
    void lockNeedsCurrentOperatorsPassword()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, typed);
        QFETCH(bool, unlocked);
        World world;
        // Gives the administrator a known password, so that the third row can try it against the
        // lock.
        OperatorAdmin::SetPassword(QStringLiteral("系统管理员"), QStringLiteral("admin-secret"));
        // Logs in directly through the test world; the login dialog is not involved.
        world.w.login(operatorName);
        Tfrmlikai dlg;
        dlg.show();
        dlg.Edtpass->setText(typed);
        QTest::keyClick(dlg.Edtpass, Qt::Key_Return); // the default button
        QCOMPARE(dlg.Unlocked(), unlocked);
        QCOMPARE(dlg.isVisible(), !unlocked);
        if (!unlocked) {
            QCOMPARE(world.w.messages.texts(), QStringList{"请输入正确的登陆密码解除锁定！"});
            QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("密码错误"));
            QCOMPARE(world.w.messages.shown[0].flags, 16);
            // Any number of tries.
            dlg.Edtpass->setText("again");
            // BitBtn1Click is the confirm handler. A second failure still leaves the lock open for
            // further tries.
            dlg.BitBtn1Click();
            QVERIFY(dlg.isVisible());
        }
    }

    // Renaming the operator table makes reading the password fail. The lock then stays shut and
    // shows only the data layer's error. With the table back, the same handler unlocks.
    void lockStaysWhenThePasswordCannotBeRead()
    {
        World world;
        world.w.login(QStringLiteral("张三"));
        Tfrmlikai dlg;
        dlg.show();
        TestWorld::exec("alter table operator rename to operator_gone");
        dlg.Edtpass->setText("pw");
        dlg.BitBtn1Click();
        QVERIFY(!dlg.Unlocked());
        QVERIFY(dlg.isVisible());
        // The data layer's error alone, not a wrong-password reproach as well.
        QCOMPARE(world.w.messages.shown.size(), 1);
        QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("错误"));
        TestWorld::exec("alter table operator_gone rename to operator");
        // The edit still holds "pw", so this retry reads the restored row and unlocks.
        dlg.BitBtn1Click();
        QVERIFY(dlg.Unlocked());
    }

    // The lock cannot be dismissed without the password: Escape, close() and Alt+F4 all leave it
    // visible. Its frame also has no close button or system menu, and it has no caption close
    // button.
    void lockIgnoresEscapeAndClose()
    {
        World world;
        world.w.login(QStringLiteral("张三"));
        Tfrmlikai dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
        QTest::keyClick(dlg.Edtpass, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!dlg.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!dlg.findChild<QToolButton*>("CaptionCloseButton"));
        // Minimised by the desktop, it comes straight back.
        dlg.setWindowState(Qt::WindowMinimized);
        // QTRY_VERIFY keeps processing events until the condition holds, so a restore that happens
        // after the state change is still seen.
        QTRY_VERIFY(!dlg.isMinimized());
        QVERIFY(dlg.isVisible());
        QVERIFY(world.w.messages.shown.isEmpty());
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot. The moc
// include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
