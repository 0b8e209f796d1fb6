#pragma once
// 给供货商应付款: a payment to a supplier on a stock-in left on account, from the
// stock-in manager or the supplier payables list (the same row either way).
#include "TSettlementDialog.h"

class Tfrmghsyfk_fk : public TSettlementDialog {
    Q_OBJECT
public:
    explicit Tfrmghsyfk_fk(QWidget* parent = nullptr);

    QLabel* lblfkdh;
    QLabel* Lblrkdh;
    QLabel* Lblrkrq;
    QLabel* Lblghs;
    QLabel* Lblshck;
    QLabel* Lblyfje;
    QLabel* Lblyf;
    QLabel* Lblwfje;
    QLineEdit* Edtbcfk;
    QLabel* Lblsywf;
};

extern Tfrmghsyfk_fk* frmghsyfk_fk;
