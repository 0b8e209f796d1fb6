#pragma once
// 向供货商付款记录: the payments of the stock-in its manager stands on (DM->AQRTemp4).
#include "TMoneyHistoryWindow.h"

class Tfrmcgrk_fk_history : public TMoneyHistoryWindow {
    Q_OBJECT
public:
    explicit Tfrmcgrk_fk_history(QWidget* parent = nullptr);
};

extern Tfrmcgrk_fk_history* frmcgrk_fk_history;
