#pragma once
// 商品进销存综合查询: every goods item with stock rows, with its stock and stock
// cost, what was bought and returned to suppliers, sold and taken back from
// customers, and the sales profit (PurchaseSalesStockSummary). A search
// narrows the goods by name, model and colour until 刷新. Read only.
#include "TQueryWindow.h"

class QToolBar;
class QToolButton;
class TDBGrid;

class Tfrmspjxczhinfo : public TQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmspjxczhinfo(QWidget* parent = nullptr);

    TDBGrid* DBGridEh1;

    void FormShow() override;       // every goods item; 刷新 does the same
    void TBtnSearchClick();
    void TBtnRefreshClick() { FormShow(); }
    void TBtnExportClick();
    void TBtnPrintClick();

private:
    TQueryPage* page_;
};

extern Tfrmspjxczhinfo* frmspjxczhinfo;
