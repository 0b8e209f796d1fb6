#pragma once
// 供货商应付款: every stock-in with what is due to its supplier, paid and unpaid,
// and the payments of the current one; pays a stock-in left on account.
#include "TAccountList.h"

class Tfrmghsyfk : public TAccountList {
    Q_OBJECT
public:
    explicit Tfrmghsyfk(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenDetails() override;
};

extern Tfrmghsyfk* frmghsyfk;
