#pragma once
// 查询 of the transfer manager ("库存调拨查询"): goods name, model, colour, then
// number, the two warehouses, date, handler, operator and note.
#include "TManagerSearchDialog.h"

class Tfrmkcdb_manage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkcdb_manage_search(TDocumentManager* manager);
};

extern Tfrmkcdb_manage_search* frmkcdb_manage_search;
