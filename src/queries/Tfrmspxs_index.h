#pragma once
// 商品销售排行榜: ranked by the net quantity sold.
#include "TRankingWindow.h"

class Tfrmspxs_index : public TRankingWindow {
    Q_OBJECT
public:
    explicit Tfrmspxs_index(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
};

extern Tfrmspxs_index* frmspxs_index;
