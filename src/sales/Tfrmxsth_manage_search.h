#pragma once
// 查询 of the sales-return manager ("销售退货查询"): goods name, model, colour,
// then the columns of the return list.
#include "TManagerSearchDialog.h"

class Tfrmxsth_manage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmxsth_manage_search(TDocumentManager* manager);
};

extern Tfrmxsth_manage_search* frmxsth_manage_search;
