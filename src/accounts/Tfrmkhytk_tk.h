#pragma once
// 我公司给客户付款: a payment to a customer, on a sales return from its manager,
// or on a payable of any kind (return, price protection, rebate) from the
// customer payables list.
#include "TSettlementDialog.h"

class Tfrmkhytk_tk : public TSettlementDialog {
    Q_OBJECT
public:
    explicit Tfrmkhytk_tk(QWidget* parent = nullptr);

    QLabel* lblfkdh;
    QLabel* Lbldjid;
    QLabel* Lblkdrq;
    QLabel* Lblkh;
    QLabel* Lbldjlx;
    QLabel* Lblyfje;
    QLabel* Lblyf;
    QLabel* Lblwfje;
    QLineEdit* Edtbcfk;
    QLabel* Lblsywf;
};

extern Tfrmkhytk_tk* frmkhytk_tk;
