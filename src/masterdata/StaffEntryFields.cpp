/*
 * Checks the staff number and name before a save and empties the staff edits after an add, for
 * every dialog that holds these edits.
 */
#include "StaffEntryFields.h"
#include "MasterName.h"
#include "MessageService.h"
#include <QString>
#include <tuple>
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
    // The number is checked before the name, so only the first refused text is reported and
    // focused; its label and the edit's objectName go to MasterName::refusal.
    for (const auto& [text, label, edit] : {std::tuple{gh, QStringLiteral("工号"), Edtgh},
                                             std::tuple{xm, QStringLiteral("姓名"), Edtname}}) {
        if (auto refusal = MasterName::refusal(text, label, edit->objectName())) {
            refusal->show();
            edit->setFocus();
            return false;
        }
    }
    return true;
}

void StaffEntryFields::clearForNextStaff()
{
    for (QLineEdit* e : {Edtgh, Edtname, Edtpyjm, Edtsfz, Edtzhiwu, Edtphone, Edtzz})
        e->clear();
    // The two pay edits are reset to 0 rather than emptied.
    Edtjbgz->setText(QStringLiteral("0"));
    Edtbtgz->setText(QStringLiteral("0"));
    Edtgh->setFocus();
}
