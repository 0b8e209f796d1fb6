#pragma once
// 营业员销售排行榜: ranked by the net quantity sold.
#include "TRankingWindow.h"

class Tfrmygxs_index : public TRankingWindow {
    Q_OBJECT
public:
    explicit Tfrmygxs_index(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
};

extern Tfrmygxs_index* frmygxs_index;
