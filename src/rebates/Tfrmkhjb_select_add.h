#pragma once
// 填写客户价保商品信息: quantity and protection amount per unit of one line (the stock is shown, not a limit).
#include "RebateLineDialog.h"

class Tfrmkhjb_select_add : public RebateLineDialog {
    Q_OBJECT
public:
    explicit Tfrmkhjb_select_add(QWidget* parent = nullptr);

    QLineEdit* Edtjbsl;
    QLineEdit* Edtfhdj;
    QLabel* Lblysj;      // hidden: the price before the protection

    bool EdtjbslExit() { return QuantityExit(); }
    bool EdtfhdjExit() { return AmountExit(); }
};

extern Tfrmkhjb_select_add* frmkhjb_select_add;
