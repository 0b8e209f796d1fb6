#pragma once
// 查询 of the supplier payables list: one criterion of the stock-ins, fuzzy or exact.
#include "TManagerSearchDialog.h"

class Tfrmghsyfk_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmghsyfk_search(TDocumentManager* list);
};

extern Tfrmghsyfk_search* frmghsyfk_search;
