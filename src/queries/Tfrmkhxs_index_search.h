#pragma once
// 查询 of the 客户销售排行榜: period, warehouse and a part of the 客户名称.
#include "TRankingSearchDialog.h"

class Tfrmkhxs_index;

class Tfrmkhxs_index_search : public TRankingSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhxs_index_search(Tfrmkhxs_index* window);
    QLineEdit* Edtkhmc;
};

extern Tfrmkhxs_index_search* frmkhxs_index_search;
