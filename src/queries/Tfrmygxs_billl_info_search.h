#pragma once
// 查询 of Tfrmygxs_bill_info: warehouse, partner and staff, the document date, type and
// number, applied together.
#include "TCriteriaSearchDialog.h"

class Tfrmygxs_bill_info;

class Tfrmygxs_billl_info_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmygxs_billl_info_search(Tfrmygxs_bill_info* window);
    QComboBox* Cmbck;
    QComboBox* Cmbkh;
    QComboBox* Cmbjsr;
    QComboBox* Cmbdjlx;
    QLineEdit* Edtdjh;
};

extern Tfrmygxs_billl_info_search* frmygxs_billl_info_search;
