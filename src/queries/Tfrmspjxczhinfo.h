#pragma once
// 商品进销存综合查询: every goods item with stock rows, with its stock and stock
// cost, what was bought and returned to suppliers, sold and taken back from
// customers, and the sales profit (PurchaseSalesStockSummary). A search
// narrows the goods by name, model and colour until 刷新. Read only.
#include "TListWindow.h"

class Tfrmspjxczhinfo : public TListWindow {
    Q_OBJECT
public:
    explicit Tfrmspjxczhinfo(QWidget* parent = nullptr);
    void TBtnModifyClick() override {}   // nothing to change here

protected:
    void OpenEntryDialog(bool) override {}
    void OpenSearchDialog() override;
    void DeleteRecord(const QString&) override {}
};

extern Tfrmspjxczhinfo* frmspjxczhinfo;
