#pragma once
// The seven edits of a customer or supplier and the dialog's two buttons, as
// the register's entry dialog and the quick-add from a document window both
// show them, built and read here once.
#include "PartnerStore.h"

class QDialog;
class QLineEdit;
class QPushButton;

class PartnerEntryFields {
public:
    QLineEdit* Edtkhmc = nullptr;
    QLineEdit* Edtpyjm = nullptr;
    QLineEdit* Edtlxr = nullptr;
    QLineEdit* Edtphone = nullptr;
    QLineEdit* Edtfax = nullptr;
    QLineEdit* Edtbankid = nullptr;
    QLineEdit* Edtaddress = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnExit = nullptr;

protected:
    // The edits in a form (the name labelled with the store's noun), the
    // buttons under it, and Enter walking from the name to the save button.
    void buildPartnerFields(QDialog* dialog, const PartnerStore& store);
    // The pinyin code follows the name while the name is typed.
    void partnerNameChanged();
    // The partner as the edits hold it, texts as stored.
    PartnerRecord partnerFromFields() const;
};
