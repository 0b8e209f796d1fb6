#pragma once
// 供货商应退款单据_采购退货明细详单: the goods lines of the purchase return the
// supplier refunds-due list stands on, with their serials.
#include "TAccountDetailWindow.h"

class Tfrmghsysk_thinfo : public TAccountDetailWindow {
    Q_OBJECT
public:
    explicit Tfrmghsysk_thinfo(QWidget* parent = nullptr);
};

extern Tfrmghsysk_thinfo* frmghsysk_thinfo;
