#pragma once
// The search dialog of Tfrmyssz.
#include "TSearchDialog.h"

class Tfrmyssz_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmyssz_search(QWidget* parent = nullptr);
    QLineEdit* EdtSearchStr;
};

extern Tfrmyssz_search* frmyssz_search;
