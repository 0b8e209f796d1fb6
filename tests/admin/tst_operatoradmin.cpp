/*
 * Tests of operator administration as seen through its dialogs: adding and deleting operators,
 * granting and withdrawing rights, and changing a password. Each test builds a World, which adds
 * 张三 and 李四 with one right each beside the administrator and logs 张三 in. The test then drives a
 * dialog by clicks, keys or direct slot calls. It reads back the message boxes TestWorld captured
 * (text, title, flags), the operator table through OperatorAdmin or SQL, and whether the login
 * dialog now lets a name and password in. Queued message-box answers must be added before the call
 * that asks.
 */
#include "DatabaseSetup.h"
#include "OperatorAdmin.h"
#include "PasswordCipher.h"
#include "ProgramEnd.h"
#include "TestSupport.h"
#include "Tfrmlogin.h"
#include "Tfrmsetquanxian_add.h"
#include "Tfrmsetquanxian_edit.h"
#include "Tsetquanxian.h"
#include "share.h"
#include <QtTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

// Operators 张三 (password "pw", right cgtl_cgrk) and 李四 (password "pw4",
// right jbsz_yssz) beside the administrator; 张三 is logged in.
class TestOperatorAdmin : public QObject {
    Q_OBJECT

    struct World {
        // Members are built before the constructor body runs, so the world exists before the
        // operators are added to its database.
        TestWorld w;
        World()
        {
            OperatorAdmin::Add(QStringLiteral("张三"), QStringLiteral("pw"));
            OperatorAdmin::Add(QStringLiteral("李四"), QStringLiteral("pw4"));
            TestWorld::exec("update operator set cgtl_cgrk=1 where czy='张三'");
            TestWorld::exec("update operator set jbsz_yssz=1 where czy='李四'");
            w.login(QStringLiteral("张三"));
        }
    };

    // The column must be one of RightColumns(); its position there picks the entry in the vector
    // Rights() returns.
    static bool right(const QString& name, const QString& column)
    {
        return OperatorAdmin::Rights(name)[RightColumns().indexOf(column)];
    }
    static int rightCount(const QString& name)
    {
        const QVector<bool> r = OperatorAdmin::Rights(name);
        // Counts the granted rights; right after World is built, 张三 and 李四 each have 1.
        return int(std::count(r.begin(), r.end(), true));
    }

    // Logs in through the login dialog; true when it let the operator in.
    static bool logsIn(const QString& name, const QString& password)
    {
        // A handler that ignores the end code stands in while the login dialog runs, so an end of
        // the program it asks for does not end the test run.
        SetEndProgramHandler([](int) {});
        Tfrmlogin dlg;
        // FormShow is called directly and the dialog is never shown; the fields are set after it.
        dlg.FormShow();
        dlg.UserCmb->setCurrentText(name);
        dlg.PasswordEdt->setText(password);
        dlg.SureBtnClick();
        // The empty handler set here means later tests do not keep the no-op.
        SetEndProgramHandler({});
        return dlg.LoginSucceeded;
    }

private slots:
    // ---- add ---------------------------------------------------------------------

    void addRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("focus");
        // Flags are compared as the plain numbers the dialog passes to its message box; the focus
        // column names the field the dialog moves focus to after refusing.
        QTest::newRow("no name") << "   " << "pw" << "请填写操作员名！" << "提示" << 64 << "UserEdt";
        QTest::newRow("no password") << "王五" << "  " << "请填写该操作员的登陆密码！" << "提示" << 64 << "PassEdt";
        // The spaces around 李四 show the name is trimmed before the duplicate check.
        QTest::newRow("name taken") << " 李四 " << "x" << "操作员名称重复，请检查！" << "提醒" << 16 << "UserEdt";
        // O'Neil is added by the test itself, so a quote in the name must still be matched as a
        // duplicate.
        QTest::newRow("quote in a taken name") << "O'Neil" << "x" << "操作员名称重复，请检查！" << "提醒" << 16 << "UserEdt";
    }
    void addRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, flags);
        QFETCH(QString, focus);
        World world;
        OperatorAdmin::Add(QStringLiteral("O'Neil"), QStringLiteral("q"));
        Tfrmsetquanxian_add dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.UserEdt->setText(name);
        dlg.PassEdt->setText(password);
        dlg.AddBtn->click();
        QCOMPARE(world.w.messages.texts(), QStringList{message});
        QCOMPARE(world.w.messages.shown[0].title, title);
        QCOMPARE(world.w.messages.shown[0].flags, flags);
        QCOMPARE(dlg.focusWidget()->objectName(), focus);
        // The count stays at 4 (administrator, 张三, 李四, O'Neil), so no refused add wrote a row.
        QCOMPARE(TestWorld::count("operator"), 4);
    }

    void addStoresTrimmedNameAndHashedPassword()
    {
        World world;
        Tfrmsetquanxian_add dlg;
        QCOMPARE(dlg.PassEdt->echoMode(), QLineEdit::Password);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Name, Enter, password, Enter, and Enter on 添加 adds.
        dlg.UserEdt->setFocus();
        dlg.UserEdt->setText("  王五 ");
        QTest::keyClick(dlg.UserEdt, Qt::Key_Return);
        QCOMPARE(dlg.focusWidget(), dlg.PassEdt);
        // The spaces here are trimmed too, since logsIn below succeeds with 新人1.
        dlg.PassEdt->setText(" 新人1 ");
        QTest::keyClick(dlg.PassEdt, Qt::Key_Return);
        QCOMPARE(dlg.focusWidget(), dlg.AddBtn);
        QVERIFY(world.w.messages.shown.isEmpty());
        QTest::keyClick(dlg.AddBtn, Qt::Key_Return);
        QCOMPARE(world.w.messages.texts(), QStringList{"操作员添加成功！"});
        QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("提示"));
        QCOMPARE(world.w.messages.shown[0].flags, 64);
        QVERIFY(dlg.UserEdt->text().isEmpty());
        QVERIFY(dlg.PassEdt->text().isEmpty());
        // Four operators now: administrator, 张三, 李四 and the new 王五, which the list selects.
        QCOMPARE(dlg.OperatorCount(), 4);
        QCOMPARE(dlg.SelectedOperator(), QStringLiteral("王五"));
        QVERIFY(IsPasswordHash(TestWorld::scalar("select pass from operator where czy='王五'").toString()));
        // A new operator starts with no rights.
        QCOMPARE(rightCount(QStringLiteral("王五")), 0);
        QVERIFY(logsIn(QStringLiteral("王五"), QStringLiteral("新人1")));
    }

    // ---- delete ------------------------------------------------------------------

    void deleteRefuses_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("oneself") << "张三" << "张三" << "不能删除当前登陆操作员！";
        QTest::newRow("the administrator") << "张三" << "系统管理员" << "不能删除超级用户——系统管理员！";
        // With the administrator logged in, the self check's message wins, so that check comes
        // before the administrator check.
        QTest::newRow("the administrator logged in") << "系统管理员" << "系统管理员" << "不能删除当前登陆操作员！";
    }
    void deleteRefuses()
    {
        QFETCH(QString, current);
        QFETCH(QString, selected);
        QFETCH(QString, message);
        World world;
        world.w.login(current);
        Tfrmsetquanxian_add dlg;
        dlg.SelectOperator(selected);
        dlg.DeleteBtn->click();
        QCOMPARE(world.w.messages.texts(), QStringList{message});
        QCOMPARE(world.w.messages.shown[0].title, QStringLiteral("提示"));
        QCOMPARE(world.w.messages.shown[0].flags, 48);
        QVERIFY(OperatorAdmin::Exists(selected));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(Mb::IdNo);
        QTest::newRow("yes") << int(Mb::IdYes);
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        World world;
        Tfrmsetquanxian_add dlg;
        dlg.SelectOperator(QStringLiteral("李四"));
        // The answer is queued before the call; the confirmation box takes it.
        world.w.messages.answers << answer;
        dlg.DeleteBtnClick();
        QCOMPARE(world.w.messages.texts(), QStringList{"确实要删除操作员〖李四〗吗？"});
        QCOMPARE(world.w.messages.shown[0].flags, 36);
        QCOMPARE(OperatorAdmin::Exists(QStringLiteral("李四")), answer == Mb::IdNo);
        // Three operators before (administrator, 张三, 李四), two after a yes.
        QCOMPARE(dlg.OperatorCount(), answer == Mb::IdNo ? 3 : 2);
        QVERIFY(OperatorAdmin::Exists(QStringLiteral("张三")));
        if (answer == Mb::IdYes)
            QVERIFY(!logsIn(QStringLiteral("李四"), QStringLiteral("pw4")));
    }

    void deleteWithEmptyList()
    {
        World world;
        // Every row goes, the administrator too, so the dialog opens with an empty list.
        TestWorld::exec("delete from operator");
        Tfrmsetquanxian_add dlg;
        dlg.DeleteBtnClick();
        QCOMPARE(world.w.messages.texts(), QStringList{"没有要删除的操作员！"});
        QCOMPARE(world.w.messages.shown[0].flags, 64);
    }

    // ---- rights ------------------------------------------------------------------

    void treeFollowsTheRightsTable_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        // Node(n) walks the tree in order. Groups have no column and are top level; rights sit
        // under them. Positions run 0 to 102, so Node(103) is null.
        QTest::newRow("first group") << 0 << "系统管理" << "";
        QTest::newRow("first right") << 1 << "修改口令" << "xtgl_modi_pass";
        QTest::newRow("purchasing") << 6 << "采购管理" << "";
        QTest::newRow("POS settings") << 26 << "POS 销售--钱箱、小票设置" << "xsgl_xsck_pos_sz";
        QTest::newRow("serial spread") << 44 << "手机串号分布" << "ckgl_chsearch";
        QTest::newRow("repair charges") << 78 << "维修收费查询" << "sjwx_sfinfo";
        QTest::newRow("serial history") << 94 << "手机串号综合查询" << "tjcx_viewch";
        QTest::newRow("maintenance") << 98 << "数据维护" << "";
        QTest::newRow("last right") << 102 << "数据压缩" << "sjwh_sjys";
    }
    void treeFollowsTheRightsTable()
    {
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(QString, column);
        World world;
        Tsetquanxian dlg;
        QTreeWidgetItem* node = dlg.Node(position);
        QVERIFY(node);
        QCOMPARE(node->text(0), text);
        if (column.isEmpty())
            QVERIFY(!node->parent());
        else
            QCOMPARE(dlg.RightNode(column), node);
        QVERIFY(!dlg.Node(103));
    }

    void administratorCannotBeGranted()
    {
        World world;
        // The administrator's right is cleared first, so the check below shows that the refused
        // grant wrote nothing.
        TestWorld::exec("update operator set cgtl_cgrk=0 where czy='系统管理员'");
        Tsetquanxian dlg;
        QCOMPARE(dlg.SelectedOperator(), QStringLiteral("系统管理员"));
        dlg.RightNode("cgtl_cgrk")->setCheckState(0, Qt::Checked);
        dlg.BitBtn1->click();
        QCOMPARE(world.w.messages.texts(), QStringList{"不能给超级用户——系统管理员授权！"});
        QCOMPARE(world.w.messages.shown[0].flags, 48);
        QVERIFY(!right(QStringLiteral("系统管理员"), "cgtl_cgrk"));
    }

    void grantLandsInTheChosenOperator_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(Mb::IdYes);
        QTest::newRow("no") << int(Mb::IdNo);
    }
    void grantLandsInTheChosenOperator()
    {
        QFETCH(int, answer);
        World world;
        Tsetquanxian dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.SelectOperator(QStringLiteral("张三"));
        QCOMPARE(dlg.RightNode("cgtl_cgrk")->checkState(0), Qt::Checked);
        // Moving down the list with the keyboard shows 李四's rights.
        dlg.DBGrid1->setFocus();
        // The grid lists 李四 right after 张三, so one Down key selects 李四 and reloads the checks.
        QTest::keyClick(dlg.DBGrid1, Qt::Key_Down);
        QCOMPARE(dlg.SelectedOperator(), QStringLiteral("李四"));
        QCOMPARE(dlg.RightNode("cgtl_cgrk")->checkState(0), Qt::Unchecked);
        QCOMPARE(dlg.RightNode("jbsz_yssz")->checkState(0), Qt::Checked);
        // While jbsz_yssz is 李四's only checked right, node 79 shows partly checked.
        QCOMPARE(dlg.Node(79)->checkState(0), Qt::PartiallyChecked);

        // Checking a group node checks every right under it; the nine purchasing rights are
        // RightColumns() positions 5 through 13.
        dlg.Node(6)->setCheckState(0, Qt::Checked); // the whole purchasing group
        world.w.messages.answers << answer;
        dlg.BitBtn1Click();
        const bool yes = answer == Mb::IdYes;
        QStringList expected{"确实要给操作员【李四】授权吗？"};
        if (yes)
            expected << "该操作员授权成功！";
        QCOMPARE(world.w.messages.texts(), expected);
        QCOMPARE(world.w.messages.shown[0].flags, 36);
        if (yes) {
            QCOMPARE(world.w.messages.shown[1].title, QStringLiteral("提醒"));
            QCOMPARE(world.w.messages.shown[1].flags, 64);
        }
        for (const QString& c : RightColumns().mid(5, 9))
            QCOMPARE(right(QStringLiteral("李四"), c), yes);
        QVERIFY(right(QStringLiteral("李四"), "jbsz_yssz"));
        // A yes gives 9 purchasing rights plus jbsz_yssz, 10 in all; a no leaves the 1 he had.
        QCOMPARE(rightCount(QStringLiteral("李四")), yes ? 10 : 1);
        // 张三, the logged-in operator, is untouched: the grant goes to the selected row only.
        QCOMPARE(rightCount(QStringLiteral("张三")), 1);
        // The dialog stays open after granting.
        QVERIFY(dlg.isVisible());
    }

    void withdrawnRightIsWritten()
    {
        World world;
        Tsetquanxian dlg;
        dlg.SelectOperator(QStringLiteral("张三"));
        dlg.RightNode("cgtl_cgrk")->setCheckState(0, Qt::Unchecked);
        dlg.RightNode("xtgl_modi_pass")->setCheckState(0, Qt::Checked);
        world.w.messages.answers << Mb::IdYes;
        dlg.BitBtn1Click();
        // Unchecking is written back as well, not only new grants; the total stays 1
        // (xtgl_modi_pass).
        QVERIFY(!right(QStringLiteral("张三"), "cgtl_cgrk"));
        QVERIFY(right(QStringLiteral("张三"), "xtgl_modi_pass"));
        QCOMPARE(rightCount(QStringLiteral("张三")), 1);
    }

    // ---- change password ---------------------------------------------------------

    void changePasswordRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("oldPass");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("focus");
        // The old password given is 李四's, right for another operator but wrong for this one.
        QTest::newRow("old wrong") << "张三" << "pw4" << "n" << "n" << "输入的旧密码错误，您无权修改！" << "出错了" << 48 << "Edtoldpass";
        // An unknown name gets the same refusal as a wrong old password.
        QTest::newRow("no such operator") << "无此人" << "" << "n" << "n" << "输入的旧密码错误，您无权修改！" << "出错了" << 48 << "Edtoldpass";
        // A new password of spaces counts as none.
        QTest::newRow("no new password") << "张三" << "pw" << " " << "n" << "请输入要修改的新密码！" << "提示" << 64 << "Edtnewpass1";
        QTest::newRow("given once only") << "张三" << "pw" << "n" << "" << "请输入确认密码！" << "提示" << 64 << "Edtnewpass2";
        // On a mismatch, focus goes back to the first new-password field.
        QTest::newRow("not alike") << "张三" << "pw" << "n1" << "n2" << "两次输入的密码不一致！" << "提示" << 48 << "Edtnewpass1";
    }
    void changePasswordRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, oldPass);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, flags);
        QFETCH(QString, focus);
        World world;
        // The stored hash is read before the dialog opens, so the check at the end shows that no
        // refusal rewrote it.
        const QString before = TestWorld::scalar("select pass from operator where czy='张三'").toString();
        Tfrmsetquanxian_edit dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.EdtName->setText(name);
        dlg.Edtoldpass->setText(oldPass);
        dlg.Edtnewpass1->setText(new1);
        dlg.Edtnewpass2->setText(new2);
        dlg.BtnOk->click();
        QCOMPARE(world.w.messages.texts(), QStringList{message});
        QCOMPARE(world.w.messages.shown[0].title, title);
        QCOMPARE(world.w.messages.shown[0].flags, flags);
        QCOMPARE(dlg.focusWidget()->objectName(), focus);
        QCOMPARE(TestWorld::scalar("select pass from operator where czy='张三'").toString(), before);
        QVERIFY(dlg.isVisible());
    }

    void changedPasswordWorksAtNextLogin()
    {
        World world;
        Tfrmsetquanxian_edit dlg;
        // The name field is disabled, so the test fills it in code with the logged-in operator,
        // 张三.
        QVERIFY(!dlg.EdtName->isEnabled());
        for (QLineEdit* e : {dlg.Edtoldpass, dlg.Edtnewpass1, dlg.Edtnewpass2})
            QCOMPARE(e->echoMode(), QLineEdit::Password);
        dlg.EdtName->setText(CurrentOperator);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Each Enter moves on; the last one, on 确定, saves.
        dlg.Edtoldpass->setFocus();
        // The spaces are trimmed before checking, so " pw " matches the old password.
        dlg.Edtoldpass->setText(" pw ");
        QTest::keyClick(dlg.Edtoldpass, Qt::Key_Return);
        QCOMPARE(dlg.focusWidget(), dlg.Edtnewpass1);
        // With spaces trimmed, "  新密码 " and "新密码" agree, and 新密码 is what gets stored.
        dlg.Edtnewpass1->setText("  新密码 ");
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg.focusWidget(), dlg.Edtnewpass2);
        dlg.Edtnewpass2->setText("新密码");
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg.focusWidget(), dlg.BtnOk);
        QVERIFY(world.w.messages.shown.isEmpty());
        QTest::keyClick(dlg.BtnOk, Qt::Key_Return);
        QCOMPARE(world.w.messages.texts(), QStringList{"操作员密码修改成功！请牢记新密码。"});
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(IsPasswordHash(TestWorld::scalar("select pass from operator where czy='张三'").toString()));
        QVERIFY(logsIn(QStringLiteral("张三"), QStringLiteral("新密码")));
        // The old password stops working once the new one is saved.
        QVERIFY(!logsIn(QStringLiteral("张三"), QStringLiteral("pw")));
        // 李四's password stays as it was.
        QVERIFY(logsIn(QStringLiteral("李四"), QStringLiteral("pw4")));
    }
};

// Runs every private slot above as a test, each _data slot feeding the rows of the test of the
// same name.
QTEST_MAIN(TestOperatorAdmin)
#include "tst_operatoradmin.moc"
