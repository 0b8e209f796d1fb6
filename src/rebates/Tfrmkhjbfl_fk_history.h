#pragma once
// 客户价保、返利付款记录: the payments on the customer's price protection or rebate
// its manager stands on (DM->AQRTemp4).
#include "TMoneyHistoryWindow.h"

class Tfrmkhjbfl_fk_history : public TMoneyHistoryWindow {
    Q_OBJECT
public:
    explicit Tfrmkhjbfl_fk_history(QWidget* parent = nullptr);
};

extern Tfrmkhjbfl_fk_history* frmkhjbfl_fk_history;
