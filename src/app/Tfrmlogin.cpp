/*
 * Runs the operator login. Each programmatic show checks the database version, makes the backup
 * folder and fills the operator list. The OK button checks the computer date and then the
 * password. Wrong passwords are counted in the global LoginFailureCount, which FormShow resets and
 * CheckLoginFailures tests before each new failure is counted. A successful login stores the name
 * in CurrentOperator, sets LoginSucceeded and accepts; a version mismatch, a date set back or too
 * many failures end the program through EndProgram(1).
 */
#include "Tfrmlogin.h"
#include "DataFolder.h"
#include "DatabaseSetup.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "OperatorAdmin.h"
#include "ProgramEnd.h"
#include "ShellArt.h"
#include "Sql.h"
#include "StartDate.h"
#include "TextUtil.h"
#include "TfrmMain.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmlogin* frmlogin = nullptr;
// Reset to 0 by FormShow on every programmatic show of the dialog.
int LoginFailureCount = 0;

Tfrmlogin::Tfrmlogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmlogin"));
    setWindowTitle(QStringLiteral("操作员登陆"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ShellArt::Banner(416, 65, QStringLiteral("V3.1 单机版")));
    Image1->setFixedSize(416, 65);

    UserCmb = new QComboBox(this);
    UserCmb->setObjectName(QStringLiteral("UserCmb"));
    UserCmb->setEditable(false);
    PasswordEdt = new QLineEdit(this);
    PasswordEdt->setObjectName(QStringLiteral("PasswordEdt"));
    PasswordEdt->setEchoMode(QLineEdit::Password);

    SureBtn = new QPushButton(QStringLiteral("确定(&O)"), this);
    SureBtn->setObjectName(QStringLiteral("SureBtn"));
    // Auto-default is off on both buttons so Enter is handled only by eventFilter, not by a
    // default button.
    SureBtn->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("取消(&C)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(SureBtn, &QPushButton::clicked, this, &Tfrmlogin::SureBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmlogin::BitBtn1Click);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(48, 16, 48, 8);
    grid->addWidget(new QLabel(QStringLiteral("操 作 员："), this), 0, 0);
    grid->addWidget(UserCmb, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("密    码："), this), 1, 0);
    grid->addWidget(PasswordEdt, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(48, 0, 48, 12);
    buttons->addStretch();
    buttons->addWidget(SureBtn);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FixedDialog(this);

    // The filter sees the key presses of these four widgets before they do.
    for (QWidget* w : {static_cast<QWidget*>(UserCmb), static_cast<QWidget*>(PasswordEdt),
                       static_cast<QWidget*>(SureBtn), static_cast<QWidget*>(BitBtn1)})
        w->installEventFilter(this);
}

void Tfrmlogin::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous shows, such as a restore by the window system, do not rerun FormShow, so they
    // neither refill the list nor reset the failure count.
    if (!e->spontaneous())
        FormShow();
}

bool Tfrmlogin::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter on the name moves to the password; Enter on the password submits without a click.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == UserCmb) {
                PasswordEdt->setFocus();
                return true;
            }
            if (watched == PasswordEdt) {
                SureBtnClick();
                return true;
            }
            // Enter on a button presses it, as Space does.
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                b->click();
                return true;
            }
        }
    }
    // Other events and keys go on to normal handling.
    return QDialog::eventFilter(watched, e);
}

void Tfrmlogin::FormShow()
{
    // A database of another version is refused before anything is written
    // beside it, the backup folder included.
    bool current = false;
    try {
        // Connects only when a data module exists and is not yet connected.
        if (DM && !DM->ADOC1.Connected())
            DM->ADOC1.Connect();
        current = DatabaseVersionIsCurrent();
    } catch (const OtherDatabaseVersion&) {
    } catch (const DbError& e) {
        ShowError(e.message());
        // After a database error the dialog stays open with the operator list not filled.
        return;
    }
    // An OtherDatabaseVersion exception leaves current false and lands here, just as a false
    // result does.
    if (!current) {
        MessageBox(OtherDatabaseVersion::Text(), QStringLiteral("提醒"), Mb::Ok | Mb::IconWarning);
        EndProgram(1);
        return;
    }

    // Backups go into this folder unless the operator chooses another one.
    const QString backup = DataFolder::file(QStringLiteral("backup"));
    // Failure to create the folder is reported, but the login goes on.
    if (!QDir(backup).exists() && !DataFolder::makePrivateFolder(backup))
        ShowError(QStringLiteral("无法创建文件夹：") + QDir::toNativeSeparators(backup));

    Guarded([&] {
        LoginSucceeded = false;
        // Each programmatic show starts a fresh count of wrong passwords.
        LoginFailureCount = 0;
        UserCmb->clear();
        UserCmb->addItems(OperatorAdmin::Names());
        if (UserCmb->count() > 0)
            UserCmb->setCurrentIndex(0);
    });
    // With the name already chosen the operator starts with the password.
    if (UserCmb->count() > 0)
        PasswordEdt->setFocus();
}

bool CheckLoginFailures()
{
    // Trace: wrong passwords 1, 2 and 3 each pass this test and are counted; the fourth finds the
    // count at 3, shows the message and ends the program.
    if (LoginFailureCount > 2) {
        MessageBox(QStringLiteral("对不起，错误密码连续输入超过三次！"), QStringLiteral("Warning"),
                   Mb::Ok | Mb::IconWarning);
        EndProgram(1);
        return true;
    }
    return false;
}

void Tfrmlogin::SureBtnClick()
{
    // Leading and trailing blanks are removed from the chosen name before it is looked up.
    const QString name = TrimBlanks(UserCmb->currentText());
    const QString typed = PasswordEdt->text();
    bool right = false;
    try {
        QString startDate;
        // The date is checked before the password, so a date set back ends the program even when
        // the password is right.
        if (!CheckStartDate(&startDate)) {
            // The second half of the message stands on its own line after a blank one.
            MessageBox(QStringLiteral("系统日期不对，上次使用时间是：") + startDate +
                           QStringLiteral("，请不要随意\n\n修改电脑日期，以免生成的单据出错！"),
                       QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
            EndProgram(1);
            return;
        }
        // A name without a row in the table is refused like a wrong password.
        right = !name.isEmpty() && OperatorAdmin::CheckPassword(name, typed);
    } catch (const DbError& e) {
        // A database error neither counts as a wrong password nor closes the dialog.
        ShowError(e.message());
        return;
    }

    if (!right) {
        // The test runs before the increment, so it looks only at earlier failures.
        if (CheckLoginFailures())
            return;
        ++LoginFailureCount;
        MessageBox(QStringLiteral("密码错误，请重新输入！"), QStringLiteral("Warning"), Mb::Ok | Mb::IconWarning);
        PasswordEdt->setFocus();
        return;
    }

    try {
        // Reached only after the typed password matched, and it receives that same text.
        OperatorAdmin::UpgradeLegacyPassword(name, typed);
    } catch (const DbError&) {
        // The older form still works; it is rewritten at a later login.
    }
    // The name is stored before accept and before the status line below reads it.
    CurrentOperator = name;
    LoginSucceeded = true;
    accept();
    // Skipped when no main window exists yet.
    if (frmMain)
        frmMain->SetStatusText(0, QStringLiteral("当前操作员：") + CurrentOperator);
}

void Tfrmlogin::BitBtn1Click()
{
    // Cancel clears the flag so the caller sees a failed login.
    LoginSucceeded = false;
    reject();
}
