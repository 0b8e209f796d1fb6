#pragma once
// 客户应收款: a receipt from a customer on a sale left on account, from the
// sales manager or the customer receivables list (the same row either way).
#include "TSettlementDialog.h"

class Tfrmkhysk_sk : public TSettlementDialog {
    Q_OBJECT
public:
    explicit Tfrmkhysk_sk(QWidget* parent = nullptr);

    QLabel* lblskdh;
    QLabel* Lblxsdh;
    QLabel* Lblxsrq;
    QLabel* Lblkh;
    QLabel* Lblchck;
    QLabel* Lblysje;
    QLabel* Lblys;
    QLabel* Lblwsje;
    QLineEdit* Edtbcsk;
    QLabel* Lblsyws;
};

extern Tfrmkhysk_sk* frmkhysk_sk;
