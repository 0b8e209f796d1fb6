#pragma once
// 销售出库单管理: the saved sales, from the sales window and the POS counter alike,
// with their lines; take a receipt on one left on account (Tfrmkhysk_sk), its
// receipts (Tfrmxsck_sk_history), delete one with the reversal of its save,
// search (Tfrmxsck_manage_search), reprint with the sales agreement, export.
#include "TDocumentManager.h"

class Tfrmxsck_manage : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmxsck_manage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
    void OpenSettlement() override;
    void OpenHistory() override;
    void FillDocumentReport(Report& report, Money total) override;
};

extern Tfrmxsck_manage* frmxsck_manage;
