#pragma once
// 查询 of the suppliers' price-protection and rebate manager ("供货商价保、返利查询"):
// the columns of the combined list.
#include "TManagerSearchDialog.h"

class Tfrmghsjb_fl_manage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmghsjb_fl_manage_search(TDocumentManager* manager);
};

extern Tfrmghsjb_fl_manage_search* frmghsjb_fl_manage_search;
