#pragma once
// 客户销售排行榜: ranked by the net quantity sold.
#include "TRankingWindow.h"

class Tfrmkhxs_index : public TRankingWindow {
    Q_OBJECT
public:
    explicit Tfrmkhxs_index(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
};

extern Tfrmkhxs_index* frmkhxs_index;
