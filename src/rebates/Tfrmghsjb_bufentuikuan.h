#pragma once
// 供货商价保--部分退款: the part of the protection the supplier refunds at once.
#include "RebatePartialDialog.h"

class Tfrmghsjb_bufentuikuan : public RebatePartialDialog {
    Q_OBJECT
public:
    Tfrmghsjb_bufentuikuan(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingtui;      // due
    QLabel* Lblweitui;      // outstanding
};

extern Tfrmghsjb_bufentuikuan* frmghsjb_bufentuikuan;
