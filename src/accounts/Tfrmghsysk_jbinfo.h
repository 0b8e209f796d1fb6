#pragma once
// The lines of the supplier price protection or rebate the supplier refunds-due
// list stands on; its opener's caption says which: ProtectionCaption for a
// price protection, any other for a rebate. The price protection's amount per
// unit shows in the 单价 column.
#include "TAccountDetailWindow.h"

class Tfrmghsysk_jbinfo : public TAccountDetailWindow {
    Q_OBJECT
public:
    explicit Tfrmghsysk_jbinfo(QWidget* parent = nullptr);
    static const QString ProtectionCaption;   // "供货商应退款单据_价保明细详单"

protected:
    Source CurrentSource() const override;
};

extern Tfrmghsysk_jbinfo* frmghsysk_jbinfo;
