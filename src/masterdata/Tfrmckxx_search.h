#pragma once
// 查询 of the warehouse list: every field contained in its column.
#include "TSearchDialog.h"

class Tfrmckxx_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmckxx_search(QWidget* parent = nullptr);
    QLineEdit* Edtckmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtfzr;
    QLineEdit* Edtphone;
};

extern Tfrmckxx_search* frmckxx_search;
