#pragma once
// 供货商应付款单据_采购入库明细详单: the goods lines of the stock-in the supplier
// payables list stands on, with their serials.
#include "TAccountDetailWindow.h"

class Tfrmghsfk_rkinfo : public TAccountDetailWindow {
    Q_OBJECT
public:
    explicit Tfrmghsfk_rkinfo(QWidget* parent = nullptr);
};

extern Tfrmghsfk_rkinfo* frmghsfk_rkinfo;
