#pragma once
// 查询 of the summary list of Tfrmxsspinfo: goods name, model, colour and the
// document date.
#include "TCriteriaSearchDialog.h"

class Tfrmxsspinfo;

class Tfrmxsspinfo_search_1 : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmxsspinfo_search_1(Tfrmxsspinfo* window);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
};

extern Tfrmxsspinfo_search_1* frmxsspinfo_search_1;
