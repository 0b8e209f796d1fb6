#pragma once
// 供货商给我公司退款记录: the refunds of the purchase return its manager stands on (DM->AQRTemp4).
#include "TMoneyHistoryWindow.h"

class Tfrmcgth_tk_history : public TMoneyHistoryWindow {
    Q_OBJECT
public:
    explicit Tfrmcgth_tk_history(QWidget* parent = nullptr);
};

extern Tfrmcgth_tk_history* frmcgth_tk_history;
