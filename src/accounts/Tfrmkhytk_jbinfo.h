#pragma once
// The lines of the customer price protection or rebate the customer payables
// list stands on; its opener's caption says which: ProtectionCaption for a
// price protection, any other for a rebate. The price protection's amount per
// unit shows in the 单价 column.
#include "TAccountDetailWindow.h"

class Tfrmkhytk_jbinfo : public TAccountDetailWindow {
    Q_OBJECT
public:
    explicit Tfrmkhytk_jbinfo(QWidget* parent = nullptr);
    static const QString ProtectionCaption;   // "客户应付款单据_价保明细详单"

protected:
    Source CurrentSource() const override;
};

extern Tfrmkhytk_jbinfo* frmkhytk_jbinfo;
