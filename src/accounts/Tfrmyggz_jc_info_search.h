#pragma once
// 查询 of the bonus and penalty list: one criterion, fuzzy or exact, or a date
// range; within one staff member's list the search stays with that member.
#include "TSearchDialog.h"

class Tfrmyggz_jc_info_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmyggz_jc_info_search(QWidget* parent = nullptr);
    bool BuildFilter(SearchFilter& f) override;
};

extern Tfrmyggz_jc_info_search* frmyggz_jc_info_search;
