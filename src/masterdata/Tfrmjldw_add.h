#pragma once
// The entry dialog of Tfrmjldw: adds or modifies one value.
#include "TValueEntryDialog.h"

class Tfrmjldw_add : public TValueEntryDialog {
    Q_OBJECT
public:
    explicit Tfrmjldw_add(bool addMode, QWidget* parent = nullptr);
    QLineEdit* Edtjldw;
};

extern Tfrmjldw_add* frmjldw_add;
