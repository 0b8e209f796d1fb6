#pragma once
// 客户返利--部分支付: the part of the rebate paid to the customer at once.
#include "RebatePartialDialog.h"

class Tfrmkhfl_bufenzhifu : public RebatePartialDialog {
    Q_OBJECT
public:
    Tfrmkhfl_bufenzhifu(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingfu;      // due
    QLabel* Lblweifu;      // outstanding
};

extern Tfrmkhfl_bufenzhifu* frmkhfl_bufenzhifu;
