#pragma once
// 填写供货商价保商品信息: quantity (at most the goods' total stock) and protection amount per unit of one line.
#include "RebateLineDialog.h"

class Tfrmghsjb_select_add : public RebateLineDialog {
    Q_OBJECT
public:
    explicit Tfrmghsjb_select_add(QWidget* parent = nullptr);

    QLineEdit* Edtjbsl;
    QLineEdit* Edtfhdj;
    QLabel* Lblyjj;      // hidden: the price before the protection

    bool EdtjbslExit() { return QuantityExit(); }
    bool EdtfhdjExit() { return AmountExit(); }
};

extern Tfrmghsjb_select_add* frmghsjb_select_add;
