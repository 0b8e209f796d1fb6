#pragma once
// 查询 of the detail list of Tfrmsprkinfo: goods, origin, warehouse, partner, staff,
// a part of a serial number, the document date, type and number.
#include "TCriteriaSearchDialog.h"

class Tfrmsprkinfo;

class Tfrmsprkinfo_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmsprkinfo_search(Tfrmsprkinfo* window);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QLineEdit* Edtcd;
    QComboBox* Cmbck;
    QComboBox* Cmbghs;
    QComboBox* Cmbjsr;
    QLineEdit* Edtch;
    QComboBox* Cmbdjlx;
    QLineEdit* Edtdjh;
};

extern Tfrmsprkinfo_search* frmsprkinfo_search;
