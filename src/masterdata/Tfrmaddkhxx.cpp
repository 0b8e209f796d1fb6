/*
 * Customer quick-add dialog on TQuickPartnerDialog. After a save, the new name is appended to the
 * opener's TargetBox and selected there, and the dialog accepts, so each opening adds at most one
 * customer.
 */
#include "Tfrmaddkhxx.h"
#include <QComboBox>

Tfrmaddkhxx* frmaddkhxx = nullptr;

Tfrmaddkhxx::Tfrmaddkhxx(QWidget* parent)
    : TQuickPartnerDialog(PartnerStore::Customer, QStringLiteral("新增客户信息"), parent)
{
    setObjectName(QStringLiteral("frmaddkhxx"));
}

void Tfrmaddkhxx::afterSave(const QString& name)
{
    if (TargetBox) {
        TargetBox->addItem(name);
        TargetBox->setCurrentIndex(TargetBox->count() - 1);
        if (TargetBox->isEditable())
            TargetBox->setEditText(name);
    }
    accept();   // one customer per opening
}
