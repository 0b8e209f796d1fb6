#pragma once
// 查询 of the customer receivables list: one criterion of the sales, fuzzy or exact.
#include "TManagerSearchDialog.h"

class Tfrmkhysk_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhysk_search(TDocumentManager* list);
};

extern Tfrmkhysk_search* frmkhysk_search;
