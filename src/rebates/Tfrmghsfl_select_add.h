#pragma once
// 填写供货商返利商品信息: quantity and rebate per unit of one line.
#include "RebateLineDialog.h"

class Tfrmghsfl_select_add : public RebateLineDialog {
    Q_OBJECT
public:
    explicit Tfrmghsfl_select_add(QWidget* parent = nullptr);

    QLineEdit* Edtflsl;
    QLineEdit* Edtfldj;

    bool EdtflslExit() { return QuantityExit(); }
    bool EdtfldjExit() { return AmountExit(); }
};

extern Tfrmghsfl_select_add* frmghsfl_select_add;
