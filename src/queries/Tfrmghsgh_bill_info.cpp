/*
 * Builds and drives the supplier statement window: three tabs, each a StatementPage, whose five
 * grids are bound one to one by load to DM's AQRTemp to AQRTemp5. Radio toggles, name-box edits,
 * tab changes and the search and refresh buttons all end in the RdoNClick methods or
 * RzPageControl1Change. Those pick a statement from PartnerStatement and hand it to load. The two
 * search dialogs reach back through the global frmghsgh_bill_info into SearchDeliveries and
 * SearchGoodsSold. These store the condition in search_ for their tab and reload in the mode held
 * in SupplyDetailMode or SupplierSalesDetailMode.
 */
#include "Tfrmghsgh_bill_info.h"
#include "EntryOrder.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "Sql.h"
#include "StatementPage.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmghsgh_bill_info_search.h"
#include "Tfrmghsgh_bill_sellinfo_search.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

// OpenFor sets it for the length of its modal run and nulls it after the delete; the search
// dialogs forward their condition only while it is non-null.
Tfrmghsgh_bill_info* frmghsgh_bill_info = nullptr;

namespace {
// Each title is shared by both grids of its tab, the detail and the summary list.
const QString kDeliveriesTitle = QStringLiteral("供货商供货情况一览");
const QString kGoodsSoldTitle = QStringLiteral("供货商商品销售情况一览");
const QString kAccountsTitle = QStringLiteral("供货商帐务情况一览");

// Adds the detail-row columns of tabs 0 and 1, with the document number carrying the footer label
// and the date a row-count footer, and quantity and amount summed in the footer. With sales true,
// the colour moves after the unit, a profit column with its own footer sum follows the amount, and
// the last column is the customer instead of the supplier.
void journalColumns(TDBGrid* g, bool sales)
{
    g->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130).footerText(QStringLiteral("单据合计："));
    g->addColumn(QStringLiteral("kdrq"), QStringLiteral("开单日期"), 80).footerCount();
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 200);
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100);
    if (!sales)
        g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 70);
    g->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 90).money();
    g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 130).money().footerSum();
    if (sales)
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 120).money().footerSum();
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    if (sales)
        g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 70);
    g->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    g->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 60);
    if (sales)
        g->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 200);
    else
        g->addColumn(QStringLiteral("ghs"), QStringLiteral("供货商名称"), 240);
}
}

// The five queries handed to TQueryWindow are the ones load binds to DBGridEh1 to DBGridEh5. Each
// page's widgets are copied into the named members so the handlers below can reach them.
Tfrmghsgh_bill_info::Tfrmghsgh_bill_info(QWidget* parent)
    : TQueryWindow(parent, {"frmghsgh_bill_info", QStringLiteral("供货商供货情况及帐务查询"), {1100, 620},
                            {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp3, DM->AQRTemp4, DM->AQRTemp5}})
{
    RzPageControl1 = setTabs("RzPageControl1");
    const QString supplier = QStringLiteral("供货商名称：");

    auto* p0 = pages_[0] = new StatementPage(RzPageControl1, {"", true, supplier, "Cmbghs", "Rdo1", "Rdo2", "LblSearchStr"});
    TBtnSearch = p0->Search;
    TBtnRefresh = p0->Refresh;
    TBtnExport = p0->Export;
    TBtnPrint = p0->Print;
    TBtnClose = p0->Close;
    Cmbghs = p0->NameBox;
    Rdo1 = p0->Detail;
    Rdo2 = p0->Summary;
    LblSearchStr = p0->SearchLabel;
    DBGridEh1 = p0->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的供货流水数据！"), {}, kDeliveriesTitle,
                                          QStringLiteral("表格内没有要打印的供货流水数据！")});
    DBGridEh2 = p0->addGrid("DBGridEh2", {QStringLiteral("表格内没有要导出的供货汇总数据！"), {}, kDeliveriesTitle,
                                          QStringLiteral("表格内没有要打印的供货汇总数据！")});
    journalColumns(DBGridEh1, false);
    StatementPage::SummaryColumns(DBGridEh2, false);
    addPage(p0, QStringLiteral("供货商供货情况"));

    auto* p1 = pages_[1] = new StatementPage(RzPageControl1, {"1", true, supplier, "Cmbghs_1", "Rdo3", "Rdo4", "LblSearchStr_1"});
    TBtnSearch1 = p1->Search;
    TBtnRefresh1 = p1->Refresh;
    TBtnExport1 = p1->Export;
    TBtnPrint1 = p1->Print;
    TBtnClose1 = p1->Close;
    Cmbghs_1 = p1->NameBox;
    Rdo3 = p1->Detail;
    Rdo4 = p1->Summary;
    LblSearchStr_1 = p1->SearchLabel;
    DBGridEh3 = p1->addGrid("DBGridEh3", {QStringLiteral("表格内没有要导出的销售流水数据！"), {}, kGoodsSoldTitle,
                                          QStringLiteral("表格内没有要打印的销售流水数据！")});
    DBGridEh4 = p1->addGrid("DBGridEh4", {QStringLiteral("表格内没有要导出的销售汇总数据！"), {}, kGoodsSoldTitle,
                                          QStringLiteral("表格内没有要打印的销售汇总数据！")});
    journalColumns(DBGridEh3, true);
    StatementPage::SummaryColumns(DBGridEh4, true);
    addPage(p1, QStringLiteral("供货商商品销售情况"));

    // The accounts page is built with false and no radio or label names, so only its refresh,
    // export, print and close buttons and its name box are copied out; it has no search.
    auto* p2 = pages_[2] = new StatementPage(RzPageControl1, {"2", false, supplier, "Cmbghs_2", nullptr, nullptr, nullptr});
    TBtnRefresh2 = p2->Refresh;
    TBtnExport2 = p2->Export;
    TBtnPrint2 = p2->Print;
    TBtnClose2 = p2->Close;
    Cmbghs_2 = p2->NameBox;
    DBGridEh5 = p2->addGrid("DBGridEh5", {QStringLiteral("表格内没有要导出的供货商帐务情况数据！"), {}, kAccountsTitle,
                                          QStringLiteral("表格内没有要打印的供货商帐务情况数据！")});
    {
        TDBGrid* g = DBGridEh5;
        g->addColumn(QStringLiteral("ghsmc"), QStringLiteral("供货商名称"), 260).footerText(QStringLiteral("合计："));
        g->addColumn(QStringLiteral("xszje"), QStringLiteral("销售总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("tszje"), QStringLiteral("退售总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("xs_ts_zje"), QStringLiteral("合计金额"), 130).money().footerSum();
        // Empty 8-wide columns with no field split the sums into the sales, the payable and the
        // returnable group.
        g->addColumn(QString(), QString(), 8);
        g->addColumn(QStringLiteral("jhzje"), QStringLiteral("应付总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("yfzje"), QStringLiteral("已付总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("wfzje"), QStringLiteral("未付总金额"), 130).money().footerSum();
        g->addColumn(QString(), QString(), 8);
        g->addColumn(QStringLiteral("thzje"), QStringLiteral("应退总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("ytzje"), QStringLiteral("已退总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("wtzje"), QStringLiteral("未退总金额"), 130).money().footerSum();
    }
    addPage(p2, QStringLiteral("供货商帐务情况"));

    // A tab chosen by the opener before the window shows loads nothing; the
    // opener asks for what it wants.
    connect(RzPageControl1, &QTabWidget::currentChanged, this, [this] {
        if (wasShown())
            RzPageControl1Change();
    });
    // Only the radio that turns on calls its handler, so one switch between 流水显示 and 汇总显示 loads
    // one list, not two.
    connect(Rdo1, &QRadioButton::toggled, this, [this](bool on) { if (on) Rdo1Click(); });
    connect(Rdo2, &QRadioButton::toggled, this, [this](bool on) { if (on) Rdo2Click(); });
    connect(Rdo3, &QRadioButton::toggled, this, [this](bool on) { if (on) Rdo3Click(); });
    connect(Rdo4, &QRadioButton::toggled, this, [this](bool on) { if (on) Rdo4Click(); });
    StatementPage::OnUserEdit(Cmbghs, this, [this] { CmbghsChange(); });
    StatementPage::OnUserEdit(Cmbghs_1, this, [this] { Cmbghs_1Change(); });
    StatementPage::OnUserEdit(Cmbghs_2, this, [this] { Cmbghs_2Change(); });
    connect(TBtnSearch, &QToolButton::clicked, this, [this] { TBtnSearchClick(); });
    connect(TBtnSearch1, &QToolButton::clicked, this, [this] { TBtnSearch1Click(); });
    connect(TBtnRefresh, &QToolButton::clicked, this, [this] { TBtnRefreshClick(); });
    connect(TBtnRefresh1, &QToolButton::clicked, this, [this] { TBtnRefresh1Click(); });
    connect(TBtnRefresh2, &QToolButton::clicked, this, [this] { TBtnRefresh2Click(); });
}

// Builds a fresh window on each call. The tab switch made here comes before the window shows, so
// the currentChanged handler ignores it; with accounts, RzPageControl1Change is called directly to
// load tab 2, while tab 0 is loaded by FormShow. All three name boxes get the supplier, so each
// tab loads narrowed to it.
void Tfrmghsgh_bill_info::OpenFor(const QString& supplier, bool accounts)
{
    frmghsgh_bill_info = new Tfrmghsgh_bill_info;
    frmghsgh_bill_info->RzPageControl1->setCurrentIndex(accounts ? 2 : 0);
    for (QComboBox* box : {frmghsgh_bill_info->Cmbghs, frmghsgh_bill_info->Cmbghs_1, frmghsgh_bill_info->Cmbghs_2})
        box->setEditText(supplier);
    if (accounts)
        frmghsgh_bill_info->RzPageControl1Change();
    // exec blocks until the window closes; the global is nulled after the delete so the search
    // dialogs stop forwarding to a freed window.
    frmghsgh_bill_info->exec();
    delete frmghsgh_bill_info;
    frmghsgh_bill_info = nullptr;
}

// Each show starts without searches: both labels and both stored conditions are cleared, the three
// name boxes are refilled from the supplier table in entry order, and tab 0 is loaded in detail
// mode.
void Tfrmghsgh_bill_info::FormShow()
{
    WaitCursor wait;
    LblSearchStr->clear();
    LblSearchStr_1->clear();
    search_[0].reset();
    search_[1].reset();
    const QStringList names = StatementPage::NameList(Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")));
    for (QComboBox* box : {Cmbghs, Cmbghs_1, Cmbghs_2})
        StatementPage::FillNames(box, names);
    // toggled fires only on a change of state, so an already checked Rdo1 is clicked directly;
    // otherwise checking it reaches Rdo1Click through the toggled connection.
    if (Rdo1->isChecked())
        Rdo1Click();
    else
        Rdo1->setChecked(true);   // loads the detail list
}

// tab is 0 or 1, the only tabs with a search; the pointer into search_ stays valid until that
// tab's condition is next reset or assigned, and it is null when none is held.
const SearchFilter* Tfrmghsgh_bill_info::search(int tab) const
{
    return search_[tab] ? &*search_[tab] : nullptr;
}

void Tfrmghsgh_bill_info::load(TDBGrid* grid, const QueryStatement& s)
{
    // DBGridEh1 to DBGridEh4 map to AQRTemp to AQRTemp4, and any other grid, in practice
    // DBGridEh5, falls to AQRTemp5.
    TADOQuery* q = grid == DBGridEh1   ? DM->AQRTemp
                   : grid == DBGridEh2 ? DM->AQRTemp2
                   : grid == DBGridEh3 ? DM->AQRTemp3
                   : grid == DBGridEh4 ? DM->AQRTemp4
                                       : DM->AQRTemp5;
    Load(q, s);
    // Bound once it holds this window's rows, never another window's.
    if (grid->DataSet() != q)
        grid->setDataSet(q);
}

void Tfrmghsgh_bill_info::Rdo1Click()
{
    SupplyDetailMode = true;
    // One list of the tab is kept open: entering detail mode closes the summary query AQRTemp2,
    // then loads the detail from the name box and tab 0's search.
    DM->AQRTemp2->Close();
    pages_[0]->showGrid(DBGridEh1);
    load(DBGridEh1, PartnerStatement::Detail(PartnerStatement::SupplierDeliveries, Cmbghs->currentText(), search(0)));
}

void Tfrmghsgh_bill_info::Rdo2Click()
{
    // The mode flag is set on every switch, so a later refresh reloads whichever list was last
    // shown.
    SupplyDetailMode = false;
    pages_[0]->showGrid(DBGridEh2);
    DM->AQRTemp->Close();
    load(DBGridEh2, PartnerStatement::Summary(PartnerStatement::SupplierDeliveries, Cmbghs->currentText(), search(0)));
}

void Tfrmghsgh_bill_info::Rdo3Click()
{
    // Tab 1's detail rows from Cmbghs_1 and search(1), with the summary query AQRTemp4 closed
    // first.
    SupplierSalesDetailMode = true;
    DM->AQRTemp4->Close();
    pages_[1]->showGrid(DBGridEh3);
    load(DBGridEh3, PartnerStatement::Detail(PartnerStatement::SupplierGoodsSold, Cmbghs_1->currentText(), search(1)));
}

void Tfrmghsgh_bill_info::Rdo4Click()
{
    // Tab 1's summary; the detail query AQRTemp3 is closed after the summary grid is shown.
    SupplierSalesDetailMode = false;
    pages_[1]->showGrid(DBGridEh4);
    DM->AQRTemp3->Close();
    load(DBGridEh4, PartnerStatement::Summary(PartnerStatement::SupplierGoodsSold, Cmbghs_1->currentText(), search(1)));
}

void Tfrmghsgh_bill_info::RzPageControl1Change()
{
    // Besides real tab changes, OpenFor, Cmbghs_2Change and TBtnRefresh2Click call this; the
    // accounts load only if tab 2 is current at that moment.
    switch (RzPageControl1->currentIndex()) {
    // Leaving tab 1 in 汇总显示 and coming back checks Rdo3 again, so the detail list loads; an
    // already checked Rdo3 is clicked directly, since toggled would not fire.
    case 1:
        // Always the detail rows, of the name box or else of the search in force.
        if (Rdo3->isChecked())
            Rdo3Click();
        else
            Rdo3->setChecked(true);
        break;
    case 2:
        // The accounts reload on every entry and take only the name box, never a search condition.
        load(DBGridEh5, PartnerStatement::SupplierAccounts(Cmbghs_2->currentText()));
        break;
    default:
        break;   // tab 0 keeps what it shows
    }
}

// Text that TrimBlanks reduces to empty changes nothing, so clearing the box keeps the list and
// search shown. Any other name drops the search and reloads the checked mode narrowed to that
// name.
void Tfrmghsgh_bill_info::CmbghsChange()
{
    if (TrimBlanks(Cmbghs->currentText()).isEmpty())
        return;
    search_[0].reset();
    LblSearchStr->clear();
    // With neither radio checked, as before the first show, nothing reloads.
    if (Rdo1->isChecked())
        Rdo1Click();
    else if (Rdo2->isChecked())
        Rdo2Click();
}

void Tfrmghsgh_bill_info::Cmbghs_1Change()
{
    if (TrimBlanks(Cmbghs_1->currentText()).isEmpty())
        return;
    search_[1].reset();
    LblSearchStr_1->clear();
    if (Rdo3->isChecked())
        Rdo3Click();
    else if (Rdo4->isChecked())
        Rdo4Click();
}

// The box sits on tab 2, so the tab handler reloads the accounts for the new text; unlike the
// other boxes, blank text is not skipped.
void Tfrmghsgh_bill_info::Cmbghs_2Change() { RzPageControl1Change(); }

void Tfrmghsgh_bill_info::TBtnSearchClick()
{
    // The mode is recorded before the dialog opens because SearchDeliveries reloads by this flag,
    // not by the radios.
    SupplyDetailMode = Rdo1->isChecked();
    ShowHeld<Tfrmghsgh_bill_info_search>(frmghsgh_bill_info_search, this);
}

void Tfrmghsgh_bill_info::TBtnSearch1Click()
{
    SupplierSalesDetailMode = Rdo3->isChecked();
    ShowHeld<Tfrmghsgh_bill_sellinfo_search>(frmghsgh_bill_sellinfo_search, this);
}

void Tfrmghsgh_bill_info::SearchDeliveries(const SearchFilter& condition)
{
    // The new condition replaces any earlier one; the label shows its where() text, and the name
    // box is emptied so the condition, not a leftover name, narrows the reload.
    search_[0] = condition;
    LblSearchStr->setText(condition.where());
    Cmbghs->setEditText(QString());
    if (SupplyDetailMode)
        Rdo1Click();
    else
        Rdo2Click();
}

void Tfrmghsgh_bill_info::SearchGoodsSold(const SearchFilter& condition)
{
    // Tab 1's counterpart; it reloads tab 1's grid whichever tab is current.
    search_[1] = condition;
    LblSearchStr_1->setText(condition.where());
    Cmbghs_1->setEditText(QString());
    if (SupplierSalesDetailMode)
        Rdo3Click();
    else
        Rdo4Click();
}

// Drops the search, its label and the name, so the reload in the current mode has neither
// narrowing.
void Tfrmghsgh_bill_info::TBtnRefreshClick()
{
    search_[0].reset();
    LblSearchStr->clear();
    Cmbghs->setEditText(QString());
    if (SupplyDetailMode)
        Rdo1Click();
    else
        Rdo2Click();
}

void Tfrmghsgh_bill_info::TBtnRefresh1Click()
{
    search_[1].reset();
    LblSearchStr_1->clear();
    Cmbghs_1->setEditText(QString());
    if (SupplierSalesDetailMode)
        Rdo3Click();
    else
        Rdo4Click();
}

void Tfrmghsgh_bill_info::TBtnRefresh2Click()
{
    // Reloads the accounts with an empty name box, through the tab handler and so only while tab 2
    // is current.
    Cmbghs_2->setEditText(QString());
    RzPageControl1Change();
}

// Export and print act on whichever grid the page shows, so the same buttons serve both the detail
// and the summary list.
void Tfrmghsgh_bill_info::TBtnExportClick() { pages_[0]->ExportShown(); }

void Tfrmghsgh_bill_info::TBtnExport1Click() { pages_[1]->ExportShown(); }

void Tfrmghsgh_bill_info::TBtnExport2Click() { pages_[2]->ExportShown(); }

void Tfrmghsgh_bill_info::TBtnPrintClick() { pages_[0]->PrintShown(); }

void Tfrmghsgh_bill_info::TBtnPrint1Click() { pages_[1]->PrintShown(); }

void Tfrmghsgh_bill_info::TBtnPrint2Click() { pages_[2]->PrintShown(); }
