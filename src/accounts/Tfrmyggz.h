#pragma once
// 员工工资及奖惩信息: the generated months above, the pay of each staff member
// of the selected month below. From here the operator generates and deletes a
// month, enters bonuses and penalties, lists them, searches, exports and prints.
#include <QDialog>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TDBGrid;
class TDBGridToExcel;

class Tfrmyggz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmyggz(QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* TBtnBuildGzb;
    QToolButton* TBtnAddJc;
    QToolButton* TBtnSearchJcInfo;
    QToolButton* TBtnDelete;
    QToolButton* TBtnSearch;
    QToolButton* TBtnRefresh;
    QToolButton* TBtnExport;
    QToolButton* TBtnPrint;
    QToolButton* TBtnClose;
    TDBGrid* DBGridEh1;              // months (DM->AQRTemp)
    TDBGrid* DBGridEh2;              // staff of the month (DM->AQRTemp2)
    QMenu* PopupMenu1;
    QAction* SubMenu_JCSearch;
    TDBGridToExcel* DBGridToExcel1;

    void FormShow();                 // also 刷新
    void FormClose();
    void DataSource1DataChange();    // the current month row changed
    void TBtnBuildGzbClick();
    void TBtnAddJcClick();
    void DBGridEh2DblClick();
    void TBtnSearchJcInfoClick();
    void SubMenu_JCSearchClick();
    void TBtnDeleteClick();
    void TBtnSearchClick();
    void TBtnRefreshClick();
    void TBtnExportClick();
    void TBtnPrintClick();
    void TBtnCloseClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void reloadStaffList();
    // Reads both lists again with the statements they show, keeping the
    // current month and staff row.
    void rereadLists();
    bool staffListHasRows() const;
    bool shown_ = false;
    bool holdStaffList_ = false;
};

extern Tfrmyggz* frmyggz;
