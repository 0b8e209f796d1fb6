#pragma once
// 填写客户返利商品信息: quantity and rebate per unit of one line.
#include "RebateLineDialog.h"

class Tfrmkhfl_select_add : public RebateLineDialog {
    Q_OBJECT
public:
    explicit Tfrmkhfl_select_add(QWidget* parent = nullptr);

    QLineEdit* Edtflsl;
    QLineEdit* Edtfldj;

    bool EdtflslExit() { return QuantityExit(); }
    bool EdtfldjExit() { return AmountExit(); }
};

extern Tfrmkhfl_select_add* frmkhfl_select_add;
