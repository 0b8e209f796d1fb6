#pragma once
// 采购入库单管理: the saved stock-ins with their lines; pay one left on account
// (Tfrmghsyfk_fk), its payments (Tfrmcgrk_fk_history), delete one with the
// reversal of its save, search (Tfrmcgrk_manage_search), reprint, export.
#include "TDocumentManager.h"

class Tfrmcgrk_manage : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmcgrk_manage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenHistory() override;
};

extern Tfrmcgrk_manage* frmcgrk_manage;
