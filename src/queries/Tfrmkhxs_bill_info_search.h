#pragma once
// 查询 of the customer statement (客户商品购买情况查询): goods name, model, colour
// and customer, all as the match mode says, and the sales date.
#include "TStatementSearchDialog.h"

class Tfrmkhxs_bill_info_search : public TStatementSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhxs_bill_info_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QComboBox* Cmbkh;

protected:
    bool RunSearch(const StatementSearch& search) override;
};

extern Tfrmkhxs_bill_info_search* frmkhxs_bill_info_search;
