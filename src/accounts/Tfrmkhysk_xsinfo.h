#pragma once
// 客户应收款单据_销售出库明细详单: the goods lines of the sale the customer
// receivables list stands on, with their serials.
#include "TAccountDetailWindow.h"

class Tfrmkhysk_xsinfo : public TAccountDetailWindow {
    Q_OBJECT
public:
    explicit Tfrmkhysk_xsinfo(QWidget* parent = nullptr);
};

extern Tfrmkhysk_xsinfo* frmkhysk_xsinfo;
