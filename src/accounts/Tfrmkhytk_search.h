#pragma once
// 查询 of the customer payables list: one criterion of the payable rows, fuzzy or
// exact; customers, staff and operators are typed, only the fixed lists are picked.
#include "TManagerSearchDialog.h"

class Tfrmkhytk_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhytk_search(TDocumentManager* list);
};

extern Tfrmkhytk_search* frmkhytk_search;
