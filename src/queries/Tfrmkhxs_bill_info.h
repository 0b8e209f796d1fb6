#pragma once
// 客户销售情况及帐务查询: for one customer or all, what they bought and returned
// (tab 0: sales and sales returns of the goods journal, as the rows themselves
// or one row per goods item) and where the money stands (tab 1: one row per
// customer with their sales and the sums of their ledger row). Read only.
//
// Opened from the main menu, or from the customer list on its current customer
// (OpenFor), which sets the name boxes and the tab first. Tab 0 loads when the
// window shows; tab 1 when it is entered, or at once for 往来帐务.
#include "PartnerStatement.h"
#include "SearchFilter.h"
#include "TQueryWindow.h"
#include <optional>

class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class StatementPage;
class TDBGrid;

class Tfrmkhxs_bill_info : public TQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmkhxs_bill_info(QWidget* parent = nullptr);

    // The customer list's 消费情况 (accounts false) and 往来帐务 (true).
    static void OpenFor(const QString& customer, bool accounts);

    QTabWidget* RzPageControl1;
    // 客户商品购买情况
    QToolButton *TBtnSearch, *TBtnRefresh, *TBtnExport, *TBtnPrint, *TBtnClose;
    QComboBox* Cmbkh;
    QRadioButton *Rdo1, *Rdo2;
    QLabel* LblSearchStr;
    TDBGrid *DBGridEh1, *DBGridEh2;
    bool CustomerPurchaseDetailMode = false;   // the search asked from the detail rows (流水显示)
    // 客户帐务情况
    QToolButton *TBtnRefresh1, *TBtnExport1, *TBtnPrint1, *TBtnClose1;
    QComboBox* Cmbkh_1;
    TDBGrid* DBGridEh3;

    void FormShow() override;
    void RzPageControl1Change();
    void Rdo1Click();
    void Rdo2Click();
    void CmbkhChange();
    void Cmbkh_1Change();
    void TBtnSearchClick();
    void TBtnRefreshClick();
    void TBtnRefresh1Click();
    void TBtnExportClick();
    void TBtnExport1Click();
    void TBtnPrintClick();
    void TBtnPrint1Click();

    // What the search dialog hands over: the condition, in force until 刷新 or
    // a customer typed into the name box; the list of the search's mode is
    // loaded and the name box emptied.
    void SearchPurchases(const SearchFilter& condition);

private:
    void load(TDBGrid* grid, const QueryStatement& s);
    void showList(bool detail);
    StatementPage* pages_[2];
    std::optional<SearchFilter> search_;
};

extern Tfrmkhxs_bill_info* frmkhxs_bill_info;
