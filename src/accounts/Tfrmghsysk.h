#pragma once
// 供货商应退款: every purchase return, supplier price protection and supplier
// rebate with what the supplier owes back, refunded and outstanding, and the
// refunds of the current one; records a refund on a document left on account.
#include "TAccountList.h"

class Tfrmghsysk : public TAccountList {
    Q_OBJECT
public:
    explicit Tfrmghsysk(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenDetails() override;
};

extern Tfrmghsysk* frmghsysk;
