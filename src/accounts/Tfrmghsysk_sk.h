#pragma once
// 供货商给我公司退款: a refund received from a supplier, on a purchase return
// from its manager, or on a refund-due row of any kind (return, price
// protection, rebate) from the supplier refunds-due list.
#include "TSettlementDialog.h"

class Tfrmghsysk_sk : public TSettlementDialog {
    Q_OBJECT
public:
    explicit Tfrmghsysk_sk(QWidget* parent = nullptr);

    QLabel* lbltkdh;
    QLabel* Lbldjid;
    QLabel* Lblkdrq;
    QLabel* Lblghs;
    QLabel* Lbldjlx;
    QLabel* Lblytje;
    QLabel* Lblyt;
    QLabel* Lblwtje;
    QLineEdit* Edtbctk;
    QLabel* Lblsywt;
};

extern Tfrmghsysk_sk* frmghsysk_sk;
