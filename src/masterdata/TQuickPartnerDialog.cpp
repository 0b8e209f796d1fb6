/*
 * Adds one customer or supplier from a document window with the register's checks. On the first
 * showing an unlisted name typed into TargetBox is copied into the name edit. Each save is checked
 * and inserted, then the name is appended to AddedNames, signalled, and passed to the subclass's
 * afterSave.
 */
#include "TQuickPartnerDialog.h"
#include "FixedDialog.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TQuickPartnerDialog::TQuickPartnerDialog(PartnerStore::Kind kind, const QString& caption, QWidget* parent)
    : QDialog(parent), store_(kind)
{
    setWindowTitle(caption);
    buildPartnerFields(this, store_);
    connect(BtnSave, &QPushButton::clicked, this, &TQuickPartnerDialog::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &TQuickPartnerDialog::BtnExitClick);
    connect(Edtkhmc, &QLineEdit::textChanged, this, &TQuickPartnerDialog::EdtkhmcChange);
    FixedDialog(this);
}

void TQuickPartnerDialog::showEvent(QShowEvent* e)
{
    // Only the first showing, and only with an editable TargetBox, copies the text. findText with
    // MatchFixedString ignores letter case, so a typed name that differs from an item only in case
    // is not copied.
    if (!shown_ && TargetBox && TargetBox->isEditable()) {
        const QString typed = StoredText(TargetBox->currentText());
        if (!typed.isEmpty() && TargetBox->findText(typed, Qt::MatchFixedString) < 0) {
            Edtkhmc->setText(typed);
            Edtkhmc->selectAll();
        }
    }
    // shown_ is set even when no text was copied, so later showings never take the combo's text.
    shown_ = true;
    QDialog::showEvent(e);
}

void TQuickPartnerDialog::EdtkhmcChange()
{
    partnerNameChanged();
}

void TQuickPartnerDialog::clearEdits()
{
    for (QLineEdit* e : {Edtkhmc, Edtpyjm, Edtlxr, Edtphone, Edtfax, Edtbankid, Edtaddress})
        e->clear();
    Edtkhmc->setFocus();
}

void TQuickPartnerDialog::BtnSaveClick()
{
    const PartnerRecord p = partnerFromFields();
    try {
        // No name is excepted, since this dialog only adds.
        if (auto problem = store_.checkSave(p.name)) {
            problem->show();
            Edtkhmc->setFocus();
            return;
        }
        store_.add(p);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    MessageBox(store_.addedText(p.name), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    // The name is recorded and signalled before afterSave, which may close the dialog.
    AddedNames << p.name;
    emit nameAdded(p.name);
    afterSave(p.name);
}
