#pragma once
// 商品进货历史记录: the purchases and purchase returns of one goods item (journal
// rows rk and tk; returns show negative quantity and amount), narrowed by a part
// of the supplier's name.
#include "TGoodsHistoryDialog.h"

class Tfrmrksp_select_rkinfo : public TGoodsHistoryDialog {
    Q_OBJECT
public:
    explicit Tfrmrksp_select_rkinfo(QWidget* parent = nullptr);

    QPushButton* BtnClose;
    QPushButton* BtnRefresh;

    void BtnRefreshClick() { RefreshClick(); }
};

extern Tfrmrksp_select_rkinfo* frmrksp_select_rkinfo;

// 该商品进货记录 of the line dialogs: the purchases and returns of the goods item
// in the history dialog ("商品“" + name + "”的进货历史记录"), or
// "没有该商品的进货记录！" when it has none.
void ShowPurchaseHistory(const GoodsKey& goods);
