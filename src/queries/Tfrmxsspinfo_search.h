#pragma once
// 查询 of the detail list of Tfrmxsspinfo: goods, origin, warehouse, partner, staff,
// a part of a serial number, the document date, type and number.
#include "TCriteriaSearchDialog.h"

class Tfrmxsspinfo;

class Tfrmxsspinfo_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmxsspinfo_search(Tfrmxsspinfo* window);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QLineEdit* Edtcd;
    QComboBox* Cmbck;
    QComboBox* Cmbkh;
    QComboBox* Cmbjsr;
    QLineEdit* Edtch;
    QComboBox* Cmbdjlx;
    QLineEdit* Edtdjh;
};

extern Tfrmxsspinfo_search* frmxsspinfo_search;
