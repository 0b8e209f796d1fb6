#pragma once
// 手机串号综合查询: the documents that carried a serial number (DBGridEh1 on
// DM->AQRTemp4) and the reprint of the current row's document in its own printed
// form (its header on DM->AQRTemp5, its lines on DM->AQRTemp3). The window only
// reads.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class TDBGrid;
class TDBGridToExcel;

class Tfrmviewch_history : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmviewch_history(QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* TBtnViewDJ;
    QToolButton* TBtnExport;
    QToolButton* TBtnClose;
    QLabel* Label1;
    QLineEdit* EdtCh;
    QPushButton* BtnSearch;
    TDBGrid* DBGridEh1;
    TDBGridToExcel* DBGridToExcel1;

    void BtnSearchClick();
    void TBtnViewDJClick();
    void TBtnExportClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
};

extern Tfrmviewch_history* frmviewch_history;
