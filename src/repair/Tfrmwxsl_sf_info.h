#pragma once
// 维修收费查询: the repair charge lines, all of them, or only those of the one
// order its opener names (the settlement's 收费记录); searches then stay within
// that order.
#include <QDialog>
#include <QString>
#include <optional>

class QToolBar;
class QToolButton;
class TDBGrid;
class TDBGridToExcel;

class Tfrmwxsl_sf_info : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_sf_info(QWidget* parent = nullptr, std::optional<QString> oneRepair = std::nullopt);

    const std::optional<QString> OneRepair;   // the repair number (wxdh) listed alone

    QToolBar* ToolBar1;
    QToolButton* TBtnSearch;
    QToolButton* TBtnRefresh;
    QToolButton* TBtnExport;
    QToolButton* TBtnPrint;
    QToolButton* TBtnClose;
    TDBGrid* DBGridEh1;
    TDBGridToExcel* DBGridToExcel1;

    void FormShow();
    void TBtnSearchClick();
    void TBtnExportClick();
    void TBtnPrintClick();
    void FormClose();

protected:
    void done(int r) override;
};

extern Tfrmwxsl_sf_info* frmwxsl_sf_info;
