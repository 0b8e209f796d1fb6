#pragma once
// 供货商返利--部分退款: the part of the rebate the supplier refunds at once.
#include "RebatePartialDialog.h"

class Tfrmghsfl_bufenshoukuan : public RebatePartialDialog {
    Q_OBJECT
public:
    Tfrmghsfl_bufenshoukuan(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingtui;      // due
    QLabel* Lblweitui;      // outstanding
};

extern Tfrmghsfl_bufenshoukuan* frmghsfl_bufenshoukuan;
