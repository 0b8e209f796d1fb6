#pragma once
// 供货商退款: a refund received from a supplier on a price protection or rebate
// left on account, opened from its manager on the current document; the
// combined list's row, the refund-due row and the supplier's ledger move together.
#include "TSettlementDialog.h"

class Tfrmghsytk_tk : public TSettlementDialog {
    Q_OBJECT
public:
    explicit Tfrmghsytk_tk(QWidget* parent = nullptr);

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

extern Tfrmghsytk_tk* frmghsytk_tk;
