#pragma once
// 查询 of the 营业员销售排行榜: period, warehouse and a part of the 营业员.
#include "TRankingSearchDialog.h"

class Tfrmygxs_index;

class Tfrmygxs_index_search : public TRankingSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmygxs_index_search(Tfrmygxs_index* window);
    QLineEdit* Edtyyy;
};

extern Tfrmygxs_index_search* frmygxs_index_search;
