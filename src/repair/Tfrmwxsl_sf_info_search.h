#pragma once
// 查询 of the repair charge query: one criterion, fuzzy or exact, or a range
// of repair dates; a query opened for one order stays within that order.
#include "TSearchDialog.h"
#include <optional>

class Tfrmwxsl_sf_info_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_sf_info_search(QWidget* parent = nullptr, std::optional<QString> oneRepair = std::nullopt);

    QComboBox* Cmbtj;          // the value list of 维修人 and 操作员
    QPushButton* SearchBtn;
    QPushButton* CancelBtn;

    void SearchBtnClick() { BtnSearchClick(); }

    bool BuildFilter(SearchFilter& f) override;

private:
    const std::optional<QString> oneRepair_;
};

extern Tfrmwxsl_sf_info_search* frmwxsl_sf_info_search;
