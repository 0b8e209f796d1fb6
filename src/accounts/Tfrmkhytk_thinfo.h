#pragma once
// 客户应退款单据_销售退货明细详单: the goods lines of the sales return the customer
// payables list stands on, with their serials.
#include "TAccountDetailWindow.h"

class Tfrmkhytk_thinfo : public TAccountDetailWindow {
    Q_OBJECT
public:
    explicit Tfrmkhytk_thinfo(QWidget* parent = nullptr);
};

extern Tfrmkhytk_thinfo* frmkhytk_thinfo;
