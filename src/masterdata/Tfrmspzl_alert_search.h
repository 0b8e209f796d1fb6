#pragma once
// 库存警戒商品查询: narrows the alert list by name, code, model, colour and
// origin, fuzzy or exact.
#include "TSearchDialog.h"

class QComboBox;
class QLineEdit;

class Tfrmspzl_alert_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmspzl_alert_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtxhgg;
    QComboBox* Edtys;
    QLineEdit* Edtcd;
    // The search only narrows the alert list: its condition always stays.
    bool BuildFilter(SearchFilter& f) override;
};

extern Tfrmspzl_alert_search* frmspzl_alert_search;
