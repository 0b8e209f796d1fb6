#pragma once
// 查询 of the customers' price-protection and rebate manager ("客户价保、返利查询"):
// the columns of the combined list.
#include "TManagerSearchDialog.h"

class Tfrmkhjb_fl_manage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhjb_fl_manage_search(TDocumentManager* manager);
};

extern Tfrmkhjb_fl_manage_search* frmkhjb_fl_manage_search;
