#pragma once
// 客户价保--部分支付: the part of the protection paid to the customer at once.
#include "RebatePartialDialog.h"

class Tfrmkhjb_bufenzhifu : public RebatePartialDialog {
    Q_OBJECT
public:
    Tfrmkhjb_bufenzhifu(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingfu;      // due
    QLabel* Lblweifu;      // outstanding
};

extern Tfrmkhjb_bufenzhifu* frmkhjb_bufenzhifu;
