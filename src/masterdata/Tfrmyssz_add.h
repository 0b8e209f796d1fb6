#pragma once
// The entry dialog of Tfrmyssz: adds or modifies one value.
#include "TValueEntryDialog.h"

class Tfrmyssz_add : public TValueEntryDialog {
    Q_OBJECT
public:
    explicit Tfrmyssz_add(bool addMode, QWidget* parent = nullptr);
    QLineEdit* EdtYs;
};

extern Tfrmyssz_add* frmyssz_add;
