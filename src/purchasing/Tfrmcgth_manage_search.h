#pragma once
// 查询 of the purchase-return manager ("采购退货查询"): goods name, model, colour,
// then the columns of the return list.
#include "TManagerSearchDialog.h"

class Tfrmcgth_manage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmcgth_manage_search(TDocumentManager* manager);
};

extern Tfrmcgth_manage_search* frmcgth_manage_search;
