#pragma once
// 维修收费查询: the repair charge lines, all of them, or only those of the one
// order its opener names (the settlement's 收费记录); searches then stay within
// that order. The list is read when the window is made, so its openers see
// its rows before it shows.
#include "TQueryWindow.h"
#include <QString>
#include <optional>

class QToolBar;
class QToolButton;
class TDBGrid;

class Tfrmwxsl_sf_info : public TQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmwxsl_sf_info(QWidget* parent = nullptr, std::optional<QString> oneRepair = std::nullopt);

    const std::optional<QString> OneRepair;   // the repair number (wxdh) listed alone

    TDBGrid* DBGridEh1;

    void FormShow() override;
    void TBtnSearchClick();
    void TBtnExportClick();
    void TBtnPrintClick();

private:
    TQueryPage* page_;
};

extern Tfrmwxsl_sf_info* frmwxsl_sf_info;
