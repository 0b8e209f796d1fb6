#pragma once
// 查询 of the bonus and penalty list: one criterion, fuzzy or exact, or a date
// range; within one staff member's list the search stays with that member.
#include "TSearchDialog.h"
#include <optional>

class Tfrmyggz_jc_info_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmyggz_jc_info_search(QWidget* parent = nullptr, std::optional<QString> oneEmployee = std::nullopt);
    bool BuildFilter(SearchFilter& f) override;

private:
    const std::optional<QString> oneEmployee_;
};

extern Tfrmyggz_jc_info_search* frmyggz_jc_info_search;
