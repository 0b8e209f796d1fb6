/*
 * Builds the seven partner edits and two buttons into a dialog, keeps the pinyin code in step with
 * the name, and reads the edits back as a record. buildPartnerFields must run first, because the
 * other two methods dereference the edit pointers it fills.
 */
#include "PartnerEntryFields.h"
#include "EnterKeyNavigator.h"
#include "EntryProblem.h"
#include "MasterForms.h"
#include "MnemonicCode.h"
#include "TextUtil.h"
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

void PartnerEntryFields::buildPartnerFields(QDialog* dialog, const PartnerStore& store)
{
    auto* form = new QFormLayout;
    Edtkhmc = FormEdit(form, "Edtkhmc", store.noun() + QStringLiteral("名称："));
    LimitName(Edtkhmc);
    Edtpyjm = FormEdit(form, "Edtpyjm", QStringLiteral("拼音简码："));
    Edtlxr = FormEdit(form, "Edtlxr", QStringLiteral("联 系 人："));
    Edtphone = FormEdit(form, "Edtphone", QStringLiteral("电　　话："));
    Edtfax = FormEdit(form, "Edtfax", QStringLiteral("传　　真："));
    Edtbankid = FormEdit(form, "Edtbankid", QStringLiteral("银行帐号："));
    Edtaddress = FormEdit(form, "Edtaddress", QStringLiteral("联系地址："));
    Edtkhmc->setMinimumWidth(260);
    BtnSave = DialogButton(dialog, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(dialog, "BtnExit", QStringLiteral("退出(&X)"));
    // Enter walks the edits in this order and then reaches BtnSave.
    new EnterKeyNavigator({Edtkhmc, Edtpyjm, Edtlxr, Edtphone, Edtfax, Edtbankid, Edtaddress}, BtnSave, dialog);
    LayOutFormDialog(dialog, form, BtnSave, BtnExit);
}

void PartnerEntryFields::partnerNameChanged()
{
    // An empty or all-blank name leaves the current pinyin code unchanged.
    if (!TrimBlanks(Edtkhmc->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtkhmc->text(), MnemonicMode::PinyinInitials));
}

PartnerRecord PartnerEntryFields::partnerFromFields() const
{
    // Each field passes through StoredText, the same form the store writes.
    return PartnerRecord{StoredText(Edtkhmc->text()), StoredText(Edtpyjm->text()), StoredText(Edtlxr->text()),
                         StoredText(Edtphone->text()), StoredText(Edtfax->text()), StoredText(Edtbankid->text()),
                         StoredText(Edtaddress->text())};
}
