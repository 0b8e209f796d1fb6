#pragma once
// 供货商供货情况及帐务查询: for one supplier or all, what was bought from them
// (tab 0: stock-ins and purchase returns of the goods journal), how the goods
// bought from them sold (tab 1: sales and sales returns of their goods), and
// where the money stands (tab 2: one row per supplier with the sales of their
// goods and the sums of their ledger row). Tabs 0 and 1 show the journal rows
// (流水显示) or one row per goods item (汇总显示), narrowed by the name box or by
// the last search of the tab. Read only.
//
// Opened from the main menu, or from the supplier list on its current supplier
// (OpenFor), which sets the name boxes and the tab first; setting them loads
// nothing by itself. Tab 0 loads when the window shows, tabs 1 and 2 when they
// are entered.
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

class Tfrmghsgh_bill_info : public TQueryWindow {
    Q_OBJECT
public:
    explicit Tfrmghsgh_bill_info(QWidget* parent = nullptr);

    // The supplier list's 供货情况 (accounts false) and 往来帐务 (true): the
    // window on that supplier, shown modally and freed.
    static void OpenFor(const QString& supplier, bool accounts);

    QTabWidget* RzPageControl1;
    // 供货商供货情况
    QToolButton *TBtnSearch, *TBtnRefresh, *TBtnExport, *TBtnPrint, *TBtnClose;
    QComboBox* Cmbghs;
    QRadioButton *Rdo1, *Rdo2;
    QLabel* LblSearchStr;
    TDBGrid *DBGridEh1, *DBGridEh2;
    bool SupplyDetailMode = false;          // the detail rows shown (流水显示), else the summary
    // 供货商商品销售情况
    QToolButton *TBtnSearch1, *TBtnRefresh1, *TBtnExport1, *TBtnPrint1, *TBtnClose1;
    QComboBox* Cmbghs_1;
    QRadioButton *Rdo3, *Rdo4;
    QLabel* LblSearchStr_1;
    TDBGrid *DBGridEh3, *DBGridEh4;
    bool SupplierSalesDetailMode = false;   // the same for this tab
    // 供货商帐务情况
    QToolButton *TBtnRefresh2, *TBtnExport2, *TBtnPrint2, *TBtnClose2;
    QComboBox* Cmbghs_2;
    TDBGrid* DBGridEh5;

    void FormShow() override;
    void RzPageControl1Change();
    void Rdo1Click();
    void Rdo2Click();
    void Rdo3Click();
    void Rdo4Click();
    void CmbghsChange();
    void Cmbghs_1Change();
    void Cmbghs_2Change();
    void TBtnSearchClick();
    void TBtnSearch1Click();
    void TBtnRefreshClick();
    void TBtnRefresh1Click();
    void TBtnRefresh2Click();
    void TBtnExportClick();
    void TBtnExport1Click();
    void TBtnExport2Click();
    void TBtnPrintClick();
    void TBtnPrint1Click();
    void TBtnPrint2Click();

    // What the search dialogs hand over: the condition of the tab's search,
    // which stays in force until 刷新 or a supplier typed into the name box.
    // The list of the tab's mode is loaded and the name box emptied.
    void SearchDeliveries(const SearchFilter& condition);
    void SearchGoodsSold(const SearchFilter& condition);

private:
    void load(TDBGrid* grid, const QueryStatement& s);
    const SearchFilter* search(int tab) const;
    StatementPage* pages_[3];
    std::optional<SearchFilter> search_[2];
};

extern Tfrmghsgh_bill_info* frmghsgh_bill_info;
