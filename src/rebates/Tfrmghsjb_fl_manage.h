#pragma once
// 供货商价保、返利综合查询: the suppliers' price protections and rebates with their
// lines; take a refund on one left on account (Tfrmghsytk_tk), its refunds
// (Tfrmghsjbfl_tk_history), delete one with its reversal, search
// (Tfrmghsjb_fl_manage_search), print one or all, export.
#include "RebateManager.h"

class Tfrmghsjb_fl_manage : public RebateManager {
    Q_OBJECT
public:
    explicit Tfrmghsjb_fl_manage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenHistory() override;
};

extern Tfrmghsjb_fl_manage* frmghsjb_fl_manage;
