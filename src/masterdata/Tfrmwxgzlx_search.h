#pragma once
// The search dialog of Tfrmwxgzlx.
#include "TSearchDialog.h"

class Tfrmwxgzlx_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmwxgzlx_search(QWidget* parent = nullptr);
    QLineEdit* Edtgzmc;
};

extern Tfrmwxgzlx_search* frmwxgzlx_search;
