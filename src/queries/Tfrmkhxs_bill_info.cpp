/*
 * Builds and drives the customer statement window: a purchases tab with a detail and a summary
 * grid, and an accounts tab. load binds these grids to DM's AQRTemp, AQRTemp2 and AQRTemp3. Both
 * radios of tab 0 end in showList, which closes the idle list's query and loads the other from the
 * name box or the single stored search_; tab 1 loads through RzPageControl1Change. SearchPurchases
 * stores a condition and reloads in the mode that TBtnSearchClick recorded in
 * CustomerPurchaseDetailMode, the only place this file sets that flag.
 */
#include "Tfrmkhxs_bill_info.h"
#include "EntryOrder.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "Sql.h"
#include "StatementPage.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmkhxs_bill_info_search.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

// OpenFor sets it for its modal run and nulls it after the delete.
Tfrmkhxs_bill_info* frmkhxs_bill_info = nullptr;

namespace {
// The purchases title is shared by the detail and the summary grid.
const QString kPurchasesTitle = QStringLiteral("客户商品购买情况一览");
const QString kAccountsTitle = QStringLiteral("客户帐务情况一览");
}

// Three queries for three grids; the accounts page is built without radios or a search label, so
// it only offers refresh, export, print, close and its name box.
Tfrmkhxs_bill_info::Tfrmkhxs_bill_info(QWidget* parent)
    : TQueryWindow(parent, {"frmkhxs_bill_info", QStringLiteral("客户销售情况及帐务查询"), {1100, 620},
                            {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp3}})
{
    RzPageControl1 = setTabs("RzPageControl1");
    const QString customer = QStringLiteral("客户名称：");

    auto* p0 = pages_[0] = new StatementPage(RzPageControl1, {"", true, customer, "Cmbkh", "Rdo1", "Rdo2", "LblSearchStr"});
    TBtnSearch = p0->Search;
    TBtnRefresh = p0->Refresh;
    TBtnExport = p0->Export;
    TBtnPrint = p0->Print;
    TBtnClose = p0->Close;
    Cmbkh = p0->NameBox;
    Rdo1 = p0->Detail;
    Rdo2 = p0->Summary;
    LblSearchStr = p0->SearchLabel;
    DBGridEh1 = p0->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的客户购买情况流水数据！"), {}, kPurchasesTitle,
                                          QStringLiteral("表格内没有要打印的客户购买情况流水数据！")});
    DBGridEh2 = p0->addGrid("DBGridEh2", {QStringLiteral("表格内没有要导出的客户购买情况汇总数据！"), {}, kPurchasesTitle,
                                          QStringLiteral("表格内没有要打印的客户购买情况汇总数据！")});
    {
        // Detail columns: the document number carries the footer label, the date a row-count
        // footer, and quantity, amount and profit are summed; the last column is the customer.
        TDBGrid* g = DBGridEh1;
        g->addColumn(QStringLiteral("djh"), QStringLiteral("单据号"), 130).footerText(QStringLiteral("单据合计："));
        g->addColumn(QStringLiteral("kdrq"), QStringLiteral("销售日期"), 80).footerCount();
        g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 200);
        g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100);
        g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 70);
        g->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 90).money();
        g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70).number().footerSum();
        g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 120).money().footerSum();
        g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
        g->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
        g->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 60);
        g->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 200);
    }
    StatementPage::SummaryColumns(DBGridEh2, true);
    addPage(p0, QStringLiteral("客户商品购买情况"));

    auto* p1 = pages_[1] = new StatementPage(RzPageControl1, {"1", false, customer, "Cmbkh_1", nullptr, nullptr, nullptr});
    TBtnRefresh1 = p1->Refresh;
    TBtnExport1 = p1->Export;
    TBtnPrint1 = p1->Print;
    TBtnClose1 = p1->Close;
    Cmbkh_1 = p1->NameBox;
    DBGridEh3 = p1->addGrid("DBGridEh3", {QStringLiteral("表格内没有要导出的客户帐务情况数据！"), {}, kAccountsTitle,
                                          QStringLiteral("表格内没有要打印的客户帐务情况数据！")});
    {
        TDBGrid* g = DBGridEh3;
        // Empty 8-wide columns split the sums into the sales, the receivable and the payable
        // group.
        g->addColumn(QStringLiteral("khmc"), QStringLiteral("客户名称"), 260).footerText(QStringLiteral("合计："));
        g->addColumn(QStringLiteral("xszje"), QStringLiteral("销售总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("tszje"), QStringLiteral("退售总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("xs_ts_zje"), QStringLiteral("合计金额"), 130).money().footerSum();
        g->addColumn(QString(), QString(), 8);
        g->addColumn(QStringLiteral("yszje"), QStringLiteral("应收总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("ys"), QStringLiteral("已收总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("wszje"), QStringLiteral("未收总金额"), 130).money().footerSum();
        g->addColumn(QString(), QString(), 8);
        g->addColumn(QStringLiteral("yfzje"), QStringLiteral("应付总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("yf"), QStringLiteral("已付总金额"), 130).money().footerSum();
        g->addColumn(QStringLiteral("wfzje"), QStringLiteral("未付总金额"), 130).money().footerSum();
    }
    addPage(p1, QStringLiteral("客户帐务情况"));

    // A tab change before the window has shown loads nothing, which is why OpenFor calls
    // RzPageControl1Change itself.
    connect(RzPageControl1, &QTabWidget::currentChanged, this, [this] {
        if (wasShown())
            RzPageControl1Change();
    });
    // Only the radio that turns on loads, so one mode switch runs showList once.
    connect(Rdo1, &QRadioButton::toggled, this, [this](bool on) { if (on) Rdo1Click(); });
    connect(Rdo2, &QRadioButton::toggled, this, [this](bool on) { if (on) Rdo2Click(); });
    StatementPage::OnUserEdit(Cmbkh, this, [this] { CmbkhChange(); });
    StatementPage::OnUserEdit(Cmbkh_1, this, [this] { Cmbkh_1Change(); });
    connect(TBtnSearch, &QToolButton::clicked, this, [this] { TBtnSearchClick(); });
    connect(TBtnRefresh, &QToolButton::clicked, this, [this] { TBtnRefreshClick(); });
    connect(TBtnRefresh1, &QToolButton::clicked, this, [this] { TBtnRefresh1Click(); });
}

// With accounts, tab 1 is opened and loaded here, since the tab change made before exec is
// ignored; otherwise FormShow loads tab 0. Both name boxes get the customer.
void Tfrmkhxs_bill_info::OpenFor(const QString& customer, bool accounts)
{
    frmkhxs_bill_info = new Tfrmkhxs_bill_info;
    frmkhxs_bill_info->RzPageControl1->setCurrentIndex(accounts ? 1 : 0);
    for (QComboBox* box : {frmkhxs_bill_info->Cmbkh, frmkhxs_bill_info->Cmbkh_1})
        box->setEditText(customer);
    if (accounts)
        frmkhxs_bill_info->RzPageControl1Change();
    // Blocks until the window closes; the global is nulled after the delete.
    frmkhxs_bill_info->exec();
    delete frmkhxs_bill_info;
    frmkhxs_bill_info = nullptr;
}

// Each show clears the search and its label, refills both name boxes from the customer table in
// entry order, and loads the detail list.
void Tfrmkhxs_bill_info::FormShow()
{
    WaitCursor wait;
    LblSearchStr->clear();
    search_.reset();
    const QStringList names = StatementPage::NameList(Sql::InEntryOrder(QStringLiteral("select khmc from khxx")));
    for (QComboBox* box : {Cmbkh, Cmbkh_1})
        StatementPage::FillNames(box, names);
    // toggled does not fire for an already checked Rdo1, so it is clicked directly.
    if (Rdo1->isChecked())
        Rdo1Click();
    else
        Rdo1->setChecked(true);   // loads the detail list
}

void Tfrmkhxs_bill_info::load(TDBGrid* grid, const QueryStatement& s)
{
    // DBGridEh1 maps to AQRTemp, DBGridEh2 to AQRTemp2, and any other grid, in practice DBGridEh3,
    // to AQRTemp3.
    TADOQuery* q = grid == DBGridEh1 ? DM->AQRTemp : grid == DBGridEh2 ? DM->AQRTemp2 : DM->AQRTemp3;
    Load(q, s);
    // Bound once it holds this window's rows, never another window's.
    if (grid->DataSet() != q)
        grid->setDataSet(q);
}

// The detail or the summary list of tab 0, narrowed by the name box or else by
// the search in force.
void Tfrmkhxs_bill_info::showList(bool detail)
{
    // Null when no search is held; the pointer is used only within this call.
    const SearchFilter* search = search_ ? &*search_ : nullptr;
    if (detail) {
        // The idle list's query is closed so only the shown grid holds rows.
        DM->AQRTemp2->Close();
        pages_[0]->showGrid(DBGridEh1);
        load(DBGridEh1, PartnerStatement::Detail(PartnerStatement::CustomerPurchases, Cmbkh->currentText(), search));
    } else {
        pages_[0]->showGrid(DBGridEh2);
        DM->AQRTemp->Close();
        load(DBGridEh2, PartnerStatement::Summary(PartnerStatement::CustomerPurchases, Cmbkh->currentText(), search));
    }
}

// The radios do not touch CustomerPurchaseDetailMode; a later refresh goes by the radios
// themselves.
void Tfrmkhxs_bill_info::Rdo1Click() { showList(true); }

void Tfrmkhxs_bill_info::Rdo2Click() { showList(false); }

void Tfrmkhxs_bill_info::RzPageControl1Change()
{
    // Switching back to tab 0 reloads nothing; the accounts reload on each entry to tab 1 and take
    // only the name box.
    if (RzPageControl1->currentIndex() == 1)
        load(DBGridEh3, PartnerStatement::CustomerAccounts(Cmbkh_1->currentText()));
}

void Tfrmkhxs_bill_info::CmbkhChange()
{
    // Text that TrimBlanks reduces to empty leaves the list and search untouched. Otherwise the
    // search is dropped and the list reloads for that name; !Rdo2->isChecked() picks detail
    // whenever Rdo2 is unchecked, even before either radio is set.
    if (TrimBlanks(Cmbkh->currentText()).isEmpty())
        return;
    search_.reset();
    LblSearchStr->clear();
    showList(!Rdo2->isChecked());
}

// No blank check here: an emptied box reloads the accounts with the box empty while tab 1 is
// current.
void Tfrmkhxs_bill_info::Cmbkh_1Change() { RzPageControl1Change(); }

void Tfrmkhxs_bill_info::TBtnSearchClick()
{
    // The mode is taken from the radios now, since SearchPurchases reloads by this flag.
    CustomerPurchaseDetailMode = Rdo1->isChecked();
    ShowHeld<Tfrmkhxs_bill_info_search>(frmkhxs_bill_info_search, this);
}

void Tfrmkhxs_bill_info::SearchPurchases(const SearchFilter& condition)
{
    // Replaces any earlier condition; the name box is emptied so the condition alone narrows the
    // reload.
    search_ = condition;
    LblSearchStr->setText(condition.where());
    Cmbkh->setEditText(QString());
    showList(CustomerPurchaseDetailMode);
}

void Tfrmkhxs_bill_info::TBtnRefreshClick()
{
    // Drops the search and the name; the list reloads in the mode the radios show.
    search_.reset();
    LblSearchStr->clear();
    Cmbkh->setEditText(QString());
    showList(!Rdo2->isChecked());
}

void Tfrmkhxs_bill_info::TBtnRefresh1Click()
{
    // Reloads the accounts with an empty name box, only while tab 1 is current.
    Cmbkh_1->setEditText(QString());
    RzPageControl1Change();
}

// Export and print act on the grid the page currently shows.
void Tfrmkhxs_bill_info::TBtnExportClick() { pages_[0]->ExportShown(); }

void Tfrmkhxs_bill_info::TBtnExport1Click() { pages_[1]->ExportShown(); }

void Tfrmkhxs_bill_info::TBtnPrintClick() { pages_[0]->PrintShown(); }

void Tfrmkhxs_bill_info::TBtnPrint1Click() { pages_[1]->PrintShown(); }
