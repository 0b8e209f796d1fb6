#pragma once
// 供货商价保、返利退款记录: the refunds of the price protection or rebate its
// manager stands on (DM->AQRTemp4).
#include "TMoneyHistoryWindow.h"

class Tfrmghsjbfl_tk_history : public TMoneyHistoryWindow {
    Q_OBJECT
public:
    explicit Tfrmghsjbfl_tk_history(QWidget* parent = nullptr);
};

extern Tfrmghsjbfl_tk_history* frmghsjbfl_tk_history;
