#pragma once
// The entry dialog of Tfrmwxgzlx: adds or modifies one value.
#include "TValueEntryDialog.h"

class Tfrmwxgzlx_add : public TValueEntryDialog {
    Q_OBJECT
public:
    explicit Tfrmwxgzlx_add(bool addMode, QWidget* parent = nullptr);
    QLineEdit* Edtgzmc;
};

extern Tfrmwxgzlx_add* frmwxgzlx_add;
