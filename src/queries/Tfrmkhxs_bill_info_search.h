#pragma once
// 查询 of the customer statement (客户商品购买情况查询): goods name, model, colour
// and customer, all as the match mode says, and the sales date.
#include "TCriteriaSearchDialog.h"

class Tfrmkhxs_bill_info_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhxs_bill_info_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QComboBox* Cmbkh;
};

extern Tfrmkhxs_bill_info_search* frmkhxs_bill_info_search;
