#pragma once
// 销售退货单管理: the saved sales returns with their lines; pay the customer for
// one left on account (Tfrmkhytk_tk), its payments (Tfrmxsth_fk_history), delete
// one with the reversal of its save, search (Tfrmxsth_manage_search), reprint,
// print the list, export.
#include "TDocumentManager.h"

class Tfrmxsth_manage : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmxsth_manage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenHistory() override;
};

extern Tfrmxsth_manage* frmxsth_manage;
