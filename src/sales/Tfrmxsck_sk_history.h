#pragma once
// 向客户收款记录: the receipts of the sale its manager stands on (DM->AQRTemp4).
#include "TMoneyHistoryWindow.h"

class Tfrmxsck_sk_history : public TMoneyHistoryWindow {
    Q_OBJECT
public:
    explicit Tfrmxsck_sk_history(QWidget* parent = nullptr);
};

extern Tfrmxsck_sk_history* frmxsck_sk_history;
