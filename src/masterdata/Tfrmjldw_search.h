#pragma once
// The search dialog of Tfrmjldw.
#include "TSearchDialog.h"

class Tfrmjldw_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmjldw_search(QWidget* parent = nullptr);
    QLineEdit* EdtSearchStr;
};

extern Tfrmjldw_search* frmjldw_search;
