#pragma once
// 员工奖惩信息查询: the bonus and penalty records of all staff, or of the one
// staff member the payroll window names by staff number; search, delete,
// export and print.
#include "TListWindow.h"
#include <optional>

class Tfrmyggz_jc_info : public TListWindow {
    Q_OBJECT
public:
    explicit Tfrmyggz_jc_info(QWidget* parent = nullptr, std::optional<QString> oneEmployee = std::nullopt);

    const std::optional<QString> OneEmployee;   // the staff number (gh) listed alone

    void FormShow() override;
    void TBtnDeleteClick() override;
    void TBtnModifyClick() override {}   // a record is not changed, only deleted

protected:
    void OpenEntryDialog(bool) override {}
    void OpenSearchDialog() override;
    void DeleteRecord(const QString&) override {}
};

extern Tfrmyggz_jc_info* frmyggz_jc_info;
