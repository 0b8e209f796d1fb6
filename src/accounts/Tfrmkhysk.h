#pragma once
// 客户应收款: every sale (counter and point of sale) with what the customer owes,
// has paid and still owes, and the receipts of the current one; records a
// receipt on a sale left on account.
#include "TAccountList.h"

class Tfrmkhysk : public TAccountList {
    Q_OBJECT
public:
    explicit Tfrmkhysk(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenDetails() override;
};

extern Tfrmkhysk* frmkhysk;
