#pragma once
// 客户应付款: every sales return, customer price protection and customer rebate
// with what the shop owes the customer, has paid and still owes, and the
// payments of the current one; pays a document left on account.
#include "TAccountList.h"

class Tfrmkhytk : public TAccountList {
    Q_OBJECT
public:
    explicit Tfrmkhytk(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenDetails() override;
};

extern Tfrmkhytk* frmkhytk;
