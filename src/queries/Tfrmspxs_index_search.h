#pragma once
// 查询 of the 商品销售排行榜: period, warehouse and a part of the 商品名称.
#include "TRankingSearchDialog.h"

class Tfrmspxs_index;

class Tfrmspxs_index_search : public TRankingSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmspxs_index_search(Tfrmspxs_index* window);
    QLineEdit* Edtspmc;
};

extern Tfrmspxs_index_search* frmspxs_index_search;
