#pragma once
// 手机串号分布: every serial number in stock with its goods, stock-in date,
// warehouse and supplier; found through the search dialog, printed and exported.
#include <QDialog>

class QToolBar;
class QToolButton;
class TDBGrid;
class TDBGridToExcel;

class Tfrmchsearch : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmchsearch(QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* TBtnSearch;
    QToolButton* TBtnRefresh;
    QToolButton* TBtnExport;
    QToolButton* TBtnPrint;
    QToolButton* TBtnClose;
    TDBGrid* DBGridEh1;
    TDBGridToExcel* DBGridToExcel1;

    void FormShow();             // every serial in stock; 刷新 does the same
    void TBtnSearchClick();      // the search dialog
    void TBtnExportClick();
    void TBtnPrintClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool shown_ = false;
};

extern Tfrmchsearch* frmchsearch;
