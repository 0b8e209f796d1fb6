#pragma once
// 查询 of Tfrmspthinfo: warehouse, partner and staff, the document date, type and
// number, applied together.
#include "TCriteriaSearchDialog.h"

class Tfrmspthinfo;

class Tfrmspthinfo_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmspthinfo_search(Tfrmspthinfo* window);
    QComboBox* Cmbck;
    QComboBox* Cmbghs;
    QComboBox* Cmbjsr;
    QComboBox* Cmbdjlx;
    QLineEdit* Edtdjh;
};

extern Tfrmspthinfo_search* frmspthinfo_search;
