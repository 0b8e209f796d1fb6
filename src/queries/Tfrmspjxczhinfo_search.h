#pragma once
// 查询 of the purchase-sales-stock summary (商品进销存综合查询): goods name, model
// and colour, as the match mode says; no dates.
#include "TCriteriaSearchDialog.h"

class Tfrmspjxczhinfo_search : public TCriteriaSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmspjxczhinfo_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;

private:
    bool RunSearch();
};

extern Tfrmspjxczhinfo_search* frmspjxczhinfo_search;
