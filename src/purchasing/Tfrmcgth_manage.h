#pragma once
// 采购退货单管理: the saved purchase returns with their lines; record a refund
// on one left on account (Tfrmghsysk_sk), its refunds (Tfrmcgth_tk_history),
// delete one with the reversal of its save, search (Tfrmcgth_manage_search),
// reprint, export.
#include "TDocumentManager.h"

class Tfrmcgth_manage : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmcgth_manage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenHistory() override;
};

extern Tfrmcgth_manage* frmcgth_manage;
