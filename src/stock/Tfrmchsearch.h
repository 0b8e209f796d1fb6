#pragma once
// 手机串号分布: every serial number in stock with its goods, stock-in date,
// warehouse and supplier; found through the search dialog, printed and exported.
#include "TQueryWindow.h"

class QToolBar;
class QToolButton;
class TDBGrid;

class Tfrmchsearch : public TQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmchsearch(QWidget* parent = nullptr);

    TDBGrid* DBGridEh1;

    void FormShow() override;    // every serial in stock; 刷新 does the same
    void TBtnSearchClick();      // the search dialog
    void TBtnExportClick();
    void TBtnPrintClick();

private:
    TQueryPage* page_;
};

extern Tfrmchsearch* frmchsearch;
