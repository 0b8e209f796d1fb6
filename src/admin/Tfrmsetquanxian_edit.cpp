/*
 * Changes an operator's password. EdtName is disabled and filled only by the code that opens the
 * dialog. BtnOkClick first checks the typed old password through OperatorAdmin, then checks that
 * both new entries are non-empty and equal, and only then calls SetPassword and accepts. An event
 * filter chains Enter from the old password to the first new entry, then the second, then OK.
 */
#include "Tfrmsetquanxian_edit.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "OperatorAdmin.h"
#include "PasswordCipher.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmsetquanxian_edit* frmsetquanxian_edit = nullptr;

Tfrmsetquanxian_edit::Tfrmsetquanxian_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsetquanxian_edit"));
    setWindowTitle(QStringLiteral("修改操作员口令"));

    // Captures this only; secret switches the edit to password echo.
    auto edit = [this](const char* name, bool secret) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (secret)
            e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(200);
        return e;
    };
    EdtName = edit("EdtName", false);
    // Disabled, so the name cannot be typed here or take focus, which is also why it gets no event
    // filter.
    EdtName->setEnabled(false);
    Edtoldpass = edit("Edtoldpass", true);
    Edtnewpass1 = edit("Edtnewpass1", true);
    Edtnewpass2 = edit("Edtnewpass2", true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("操作员名称："), EdtName);
    form->addRow(QStringLiteral("原 密 码："), Edtoldpass);
    form->addRow(QStringLiteral("新 密 码："), Edtnewpass1);
    form->addRow(QStringLiteral("确认密码："), Edtnewpass2);

    BtnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消(&C)"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, this, &Tfrmsetquanxian_edit::BtnOkClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    for (QWidget* w : {static_cast<QWidget*>(Edtoldpass), static_cast<QWidget*>(Edtnewpass1),
                       static_cast<QWidget*>(Edtnewpass2), static_cast<QWidget*>(BtnOk),
                       static_cast<QWidget*>(BitBtn2)})
        w->installEventFilter(this);
    FixedDialog(this);
}

bool Tfrmsetquanxian_edit::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edtoldpass)
                Edtnewpass1->setFocus();
            else if (watched == Edtnewpass1)
                Edtnewpass2->setFocus();
            else if (watched == Edtnewpass2)
                BtnOk->setFocus();
            else if (auto* b = qobject_cast<QPushButton*>(watched))
                b->click(); // Enter on a button presses it, as Space does
            else
                return QDialog::eventFilter(watched, e);
            // Every branch above handled the key, so the event stops here.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void Tfrmsetquanxian_edit::BtnOkClick()
{
    const QString name = TrimBlanks(EdtName->text());
    try {
        // An operator without a row has no password to change.
        if (!OperatorAdmin::CheckPassword(name, Edtoldpass->text())) {
            MessageBox(QStringLiteral("输入的旧密码错误，您无权修改！"), QStringLiteral("出错了"),
                       Mb::Ok | Mb::IconWarning);
            Edtoldpass->setFocus();
            return;
        }
    } catch (const DbError& e) {
        // Only DbError is caught; its message is shown and the dialog stays open.
        ShowError(e.message());
        return;
    }
    const QString first = TrimPassword(Edtnewpass1->text());
    const QString second = TrimPassword(Edtnewpass2->text());
    if (first.isEmpty()) {
        MessageBox(QStringLiteral("请输入要修改的新密码！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Edtnewpass1->setFocus();
        return;
    }
    if (second.isEmpty()) {
        MessageBox(QStringLiteral("请输入确认密码！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Edtnewpass2->setFocus();
        return;
    }
    // The entries are compared after TrimPassword; abc against abd differ, so focus returns to the
    // first new field.
    if (first != second) {
        MessageBox(QStringLiteral("两次输入的密码不一致！"), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        Edtnewpass1->setFocus();
        return;
    }
    // The first entry is stored; if Guarded returns false, the dialog stays open with no success
    // message.
    if (!Guarded([&] { OperatorAdmin::SetPassword(name, first); }))
        return;
    MessageBox(QStringLiteral("操作员密码修改成功！请牢记新密码。"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    accept();
}
