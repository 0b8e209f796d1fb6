#pragma once
// 查询 of the stocktaking manager ("库存盘点查询"): goods name, model, colour, then
// number, date, warehouse, counter, operator and note.
#include "TManagerSearchDialog.h"

class Tfrmkcpdmanage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkcpdmanage_search(TDocumentManager* manager);
};

extern Tfrmkcpdmanage_search* frmkcpdmanage_search;
