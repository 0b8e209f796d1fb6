#pragma once
// 商品销售情况查询: 销售明细 and 销售汇总 of the goods journal, the serial numbers of a line and the
// reprint of its document.
#include "TGoodsQueryWindow.h"

class Tfrmxsspinfo : public TGoodsQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmxsspinfo(QWidget* parent = nullptr);

protected:
    void OpenDetailSearch() override;
    void OpenSummarySearch() override;
};

extern Tfrmxsspinfo* frmxsspinfo;
