#pragma once
// 查询 of the supplier refunds-due list: one criterion of the refund-due rows, fuzzy or exact.
#include "TManagerSearchDialog.h"

class Tfrmghsysk_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmghsysk_search(TDocumentManager* list);
};

extern Tfrmghsysk_search* frmghsysk_search;
