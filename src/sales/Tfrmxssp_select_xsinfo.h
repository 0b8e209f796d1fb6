#pragma once
// 商品销售历史记录: the sales and sales returns of one goods item (journal rows xs
// and ts; returns show negative quantity and amount, so the sums are net), of the
// customer chosen in the box, on the goods history dialog.
#include "TGoodsHistoryDialog.h"

class Tfrmxssp_select_xsinfo : public TGoodsHistoryDialog {
    Q_OBJECT
public:
    explicit Tfrmxssp_select_xsinfo(QWidget* parent = nullptr);

    QPushButton* SpeedButton1;   // 关闭(&X)
    QPushButton* SpeedButton3;   // 刷新(&R)

    void SpeedButton3Click() { RefreshClick(); }
};

extern Tfrmxssp_select_xsinfo* frmxssp_select_xsinfo;

// 该商品销售记录 of the sales line dialogs (and of the sales-return line dialog):
// "没有该商品的销售记录！", or the history captioned "商品“" + name + "”的销售历史记录".
void ShowSalesHistory(const GoodsKey& goods);
