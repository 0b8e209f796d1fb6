#pragma once
// 查询 of the stock-in manager ("采购入库查询"): goods name, model, colour, then
// the columns of the stock-in list.
#include "TManagerSearchDialog.h"

class Tfrmcgrk_manage_search : public TManagerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmcgrk_manage_search(TDocumentManager* manager);
};

extern Tfrmcgrk_manage_search* frmcgrk_manage_search;
