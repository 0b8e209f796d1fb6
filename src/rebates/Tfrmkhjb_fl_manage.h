#pragma once
// 客户价保、返利综合查询: the customers' price protections and rebates with their
// lines; pay the customer on one left on account (Tfrmkhyfk_fk), its payments
// (Tfrmkhjbfl_fk_history), delete one with its reversal, search
// (Tfrmkhjb_fl_manage_search), print one or all, export.
#include "RebateManager.h"

class Tfrmkhjb_fl_manage : public RebateManager {
    Q_OBJECT
public:
    explicit Tfrmkhjb_fl_manage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenHistory() override;
};

extern Tfrmkhjb_fl_manage* frmkhjb_fl_manage;
