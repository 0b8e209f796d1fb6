#pragma once
// 查询 of the commission list: one criterion, fuzzy or exact; the warehouse,
// the salesperson and the customer are picked from (or typed into) a list of
// the master records; the date is a range, whatever the match chosen.
#include "TSearchDialog.h"

class Tfrmyggz_tc_info_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmyggz_tc_info_search(QWidget* parent = nullptr);
    QComboBox* Cmbtj;      // the value list of the warehouse, staff and customer criteria
};

extern Tfrmyggz_tc_info_search* frmyggz_tc_info_search;
