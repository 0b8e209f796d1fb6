#pragma once
// 商品采购情况查询: 采购明细 and 采购汇总 of the goods journal, the serial numbers of a line and the
// reprint of its document.
#include "TGoodsQueryWindow.h"

class Tfrmsprkinfo : public TGoodsQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmsprkinfo(QWidget* parent = nullptr);

protected:
    void OpenDetailSearch() override;
    void OpenSummarySearch() override;
};

extern Tfrmsprkinfo* frmsprkinfo;
