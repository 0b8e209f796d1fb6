#pragma once
// 向客户付款记录: the payments of the sales return its manager stands on (DM->AQRTemp4).
#include "TMoneyHistoryWindow.h"

class Tfrmxsth_fk_history : public TMoneyHistoryWindow {
    Q_OBJECT
public:
    explicit Tfrmxsth_fk_history(QWidget* parent = nullptr);
};

extern Tfrmxsth_fk_history* frmxsth_fk_history;
