#pragma once
// 查询 of the staff list: every field contained in its column and, when ticked,
// the date of joining.
#include "TSearchDialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class Tfrmygxx_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmygxx_search(QWidget* parent = nullptr);
    QLineEdit* Edtgh;
    QLineEdit* Edtxm;
    QLineEdit* Edtpyjm;
    QComboBox* Edtsex;
    QLineEdit* Edtsfz;
    QLineEdit* Edtzw;
    QLineEdit* Edtphone;
    QLineEdit* Edtzz;
    QCheckBox* Chk1;
    QDateEdit* DTDate;

    bool BuildFilter(SearchFilter& f) override;
};

extern Tfrmygxx_search* frmygxx_search;
