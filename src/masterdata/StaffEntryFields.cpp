#include "StaffEntryFields.h"
#include "MessageService.h"
#include <QLineEdit>

bool StaffEntryFields::staffKeysGiven(const QString& gh, const QString& xm) const
{
    if (gh.isEmpty()) {
        MessageBox(QStringLiteral("请填写员工的工号！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Edtgh->setFocus();
        return false;
    }
    if (xm.isEmpty()) {
        MessageBox(QStringLiteral("请填写员工的姓名！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Edtname->setFocus();
        return false;
    }
    return true;
}

void StaffEntryFields::clearForNextStaff()
{
    for (QLineEdit* e : {Edtgh, Edtname, Edtpyjm, Edtsfz, Edtzhiwu, Edtphone, Edtzz})
        e->clear();
    Edtjbgz->setText(QStringLiteral("0"));
    Edtbtgz->setText(QStringLiteral("0"));
    Edtgh->setFocus();
}
