#pragma once
// 查询 of the customer and supplier lists: six columns, each edit contained in
// its column; an empty edit matches every row.
#include "PartnerStore.h"
#include "TSearchDialog.h"

class TPartnerSearchDialog : public TSearchDialog {
    Q_OBJECT
public:
    QLineEdit* Edtkhmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtlxr;
    QLineEdit* Edtphone;
    QLineEdit* Edtbankid;
    QLineEdit* Edtaddress;
    QPushButton* BtnSave;           // 查询(&S), the default button
    void BtnSaveClick() { BtnSearchClick(); }
protected:
    TPartnerSearchDialog(PartnerStore::Kind kind, QWidget* parent);
};
