#include "Tfrmlikai.h"
#include "FixedDialog.h"
#include "MessageService.h"
#include "OperatorAdmin.h"
#include "Sql.h"
#include "share.h"
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Tfrmlikai* frmlikai = nullptr;

Tfrmlikai::Tfrmlikai(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmlikai"));
    setWindowTitle(QStringLiteral("暂时离开锁定"));

    GroupBox1 = new QGroupBox(QStringLiteral("请输入登陆密码以解除锁定"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edtpass = new QLineEdit(GroupBox1);
    Edtpass->setObjectName(QStringLiteral("Edtpass"));
    Edtpass->setEchoMode(QLineEdit::Password);
    Edtpass->setMinimumWidth(200);
    auto* row = new QHBoxLayout(GroupBox1);
    row->addWidget(new QLabel(QStringLiteral("密    码："), GroupBox1));
    row->addWidget(Edtpass);

    BitBtn1 = new QPushButton(QStringLiteral("确定(&O)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmlikai::BitBtn1Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // No close box, no minimise and no system menu: the password is the only way out.
    FixedDialog(this, CloseBox::None);
    Edtpass->setFocus();
}

void Tfrmlikai::BitBtn1Click()
{
    bool right = false;
    try {
        right = OperatorAdmin::CheckPassword(CurrentOperator, Edtpass->text());
    } catch (const DbError& e) {
        // The password could not be read: say why and stay locked, without
        // blaming the operator's typing.
        ShowError(e.message());
        Edtpass->setFocus();
        return;
    }
    if (!right) {
        MessageBox(QStringLiteral("请输入正确的登陆密码解除锁定！"), QStringLiteral("密码错误"),
                   Mb::Ok | Mb::IconError);
        Edtpass->setFocus();
        return;
    }
    unlocked_ = true;
    accept();
}

void Tfrmlikai::reject()
{
    if (unlocked_)
        QDialog::reject();
}

void Tfrmlikai::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Minimised by the desktop (a key of the window manager), the lock would
    // leave the main window blocked with nothing to unlock it: it comes back.
    if (e->type() == QEvent::WindowStateChange && isMinimized() && !unlocked_)
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            raise();
            activateWindow();
        });
}

void Tfrmlikai::closeEvent(QCloseEvent* e)
{
    if (!unlocked_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}
