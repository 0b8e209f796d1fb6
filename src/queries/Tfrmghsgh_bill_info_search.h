#pragma once
// 查询 of the supplier statement's deliveries (供货商供货情况查询): goods name,
// model, colour and supplier, all as the match mode says, and the document
// date. The statement keeps the condition and loads the list of its mode.
#include "TCriteriaSearchDialog.h"

class Tfrmghsgh_bill_info_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmghsgh_bill_info_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QComboBox* Cmbghs;
};

extern Tfrmghsgh_bill_info_search* frmghsgh_bill_info_search;
