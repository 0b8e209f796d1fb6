#pragma once
// 查询 of the summary list of Tfrmsprkinfo: goods name, model, colour and the
// document date.
#include "TCriteriaSearchDialog.h"

class Tfrmsprkinfo;

class Tfrmsprkinfo_search_1 : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmsprkinfo_search_1(Tfrmsprkinfo* window);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
};

extern Tfrmsprkinfo_search_1* frmsprkinfo_search_1;
