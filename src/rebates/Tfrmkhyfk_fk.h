#pragma once
// 给客户付款: a payment to a customer on a price protection or rebate left on
// account, opened from its manager on the current document; the combined list's
// row, the payable row and the customer's ledger move together.
#include "TSettlementDialog.h"

class Tfrmkhyfk_fk : public TSettlementDialog {
    Q_OBJECT
public:
    explicit Tfrmkhyfk_fk(QWidget* parent = nullptr);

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

extern Tfrmkhyfk_fk* frmkhyfk_fk;
