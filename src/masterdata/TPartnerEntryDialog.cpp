/*
 * Serves as the base of the customer and supplier entry dialogs, with the mode and captions
 * supplied by the subclass. On its first showing a modification fills the edits from List's
 * current row and keeps the stored name in OldMasterKey. A save runs store_.checkSave first. An
 * add then inserts the row, reselects it in List and empties the edits for the next partner. A
 * modification instead runs store_.applyModify inside DM->RunTransaction under a RenameProgress
 * and writes the new values into List's current row.
 */
#include "TPartnerEntryDialog.h"
#include "RenameProgress.h"
#include "FixedDialog.h"
#include "MasterForms.h"
#include "Sql.h"
#include "share.h"
#include "yldata.h"
#include <QLineEdit>
#include <QPushButton>

TPartnerEntryDialog::TPartnerEntryDialog(PartnerStore::Kind kind, QWidget* parent) : QDialog(parent), store_(kind)
{
    buildPartnerFields(this, store_);
    connect(BtnSave, &QPushButton::clicked, this, &TPartnerEntryDialog::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &TPartnerEntryDialog::BtnExitClick);
    connect(Edtkhmc, &QLineEdit::textChanged, this, &TPartnerEntryDialog::EdtkhmcChange);
    FixedDialog(this);
}

void TPartnerEntryDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow runs on the first showing only, so showing the dialog again does not refill the
    // edits over what was typed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TPartnerEntryDialog::FormShow()
{
    if (addMode()) {
        setWindowTitle(addCaption());
    } else {
        setWindowTitle(modifyCaption());
        // With no current row, nothing is filled and OldMasterKey keeps its prior value.
        if (List && List->RecNo() >= 0) {
            const QString key = store_.keyColumn();
            ShowName(Edtkhmc, List->FieldByName(key).toString());
            Edtpyjm->setText(List->FieldByName(QStringLiteral("pyjm")).toString());
            Edtlxr->setText(List->FieldByName(QStringLiteral("lxr")).toString());
            Edtphone->setText(List->FieldByName(QStringLiteral("dh")).toString());
            Edtfax->setText(List->FieldByName(QStringLiteral("cz")).toString());
            Edtbankid->setText(List->FieldByName(QStringLiteral("yhzh")).toString());
            Edtaddress->setText(List->FieldByName(QStringLiteral("lxdz")).toString());
            // The stored name, taken before any edit, becomes the rename's old text and the name
            // excepted from the duplicate check.
            OldMasterKey = List->FieldByName(key).toString();
        }
    }
    Edtkhmc->setFocus();
}

void TPartnerEntryDialog::EdtkhmcChange()
{
    partnerNameChanged();
}

PartnerRecord TPartnerEntryDialog::record() const
{
    return partnerFromFields();
}

void TPartnerEntryDialog::BtnSaveClick()
{
    const PartnerRecord p = record();
    const bool add = addMode();
    try {
        // When adding, a null exception is passed; when modifying, the partner's old name is
        // passed.
        if (auto problem = store_.checkSave(p.name, add ? QString() : OldMasterKey)) {
            problem->show();
            Edtkhmc->setFocus();
            return;
        }
        if (add) {
            store_.add(p);
            // List is reopened and positioned on the new name, so the added row shows at once.
            ReopenAt(List, store_.keyColumn(), p.name);
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    if (add) {
        MessageBox(store_.addedText(p.name), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        for (QLineEdit* e : {Edtkhmc, Edtpyjm, Edtlxr, Edtphone, Edtfax, Edtbankid, Edtaddress})
            e->clear();
        Edtkhmc->setFocus();
        return;
    }
    // The partner's row and its new name in every document go together or not at all.
    const QString old = OldMasterKey;
    // The progress object lives until the function returns, so its listener hears every step of
    // applyModify.
    RenameProgress progress(this);
    // On failure or 取消 it returns here, and List still shows the old values.
    if (!DM->RunTransaction([&] { store_.applyModify(old, p); }))
        return;
    // The current row is set in place from the saved record; List is not reopened.
    if (List && List->RecNo() >= 0) {
        const int row = List->RecNo();
        List->SetValue(row, store_.keyColumn(), p.name);
        List->SetValue(row, QStringLiteral("pyjm"), p.pyjm);
        List->SetValue(row, QStringLiteral("lxr"), p.lxr);
        List->SetValue(row, QStringLiteral("dh"), p.dh);
        List->SetValue(row, QStringLiteral("cz"), p.cz);
        List->SetValue(row, QStringLiteral("yhzh"), p.yhzh);
        List->SetValue(row, QStringLiteral("lxdz"), p.lxdz);
    }
    MessageBox(store_.modifiedText(), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    accept();
}
