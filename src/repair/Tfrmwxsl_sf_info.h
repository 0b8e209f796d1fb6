#pragma once
// 维修收费查询: the repair charge lines, all of them, or only those of one
// order when the opener set ChargeListForOneRepair and ChargeListRepairNumber
// (the settlement's 收费记录); searches then stay within that order.
#include <QDialog>

class QToolBar;
class QToolButton;
class TDBGrid;
class TDBGridToExcel;

class Tfrmwxsl_sf_info : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_sf_info(QWidget* parent = nullptr);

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
