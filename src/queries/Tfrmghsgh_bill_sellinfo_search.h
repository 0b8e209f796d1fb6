#pragma once
// 查询 of the supplier statement's goods sold (供货商商品销售情况查询): goods name
// and model as the match mode says, the colour and the supplier always exactly,
// and the document date; a chosen supplier narrows the other criteria, it does
// not replace them.
#include "TCriteriaSearchDialog.h"

class Tfrmghsgh_bill_sellinfo_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmghsgh_bill_sellinfo_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QComboBox* Cmbghs;
};

extern Tfrmghsgh_bill_sellinfo_search* frmghsgh_bill_sellinfo_search;
