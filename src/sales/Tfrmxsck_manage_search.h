#pragma once
// 查询 of the sales manager ("销售出库查询"): goods name, model, colour, then the
// columns of the sales list.
#include "TManagerSearchDialog.h"

class Tfrmxsck_manage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmxsck_manage_search(TDocumentManager* manager);
};

extern Tfrmxsck_manage_search* frmxsck_manage_search;
