/*
 * Purchase-sales-stock summary window: one sortable grid on the shared DM->AQRTemp, with goods
 * name, model and colour, then stock, purchase, purchase return, sales, sales return and profit
 * figures, each summed in the footer. Showing the window and 刷新 open the unfiltered
 * PurchaseSalesStockSummary statement. The search dialog reopens the same dataset with its goods
 * criteria, so its result shows in this grid without any call back into the window.
 */
#include "Tfrmspjxczhinfo.h"
#include "ShowHeld.h"
#include "PurchaseSalesStockSummary.h"
#include "TDBGrid.h"
#include "Tfrmspjxczhinfo_search.h"
#include "yldata.h"
#include <QToolButton>

Tfrmspjxczhinfo* frmspjxczhinfo = nullptr;

Tfrmspjxczhinfo::Tfrmspjxczhinfo(QWidget* parent)
    : TQueryWindow(parent, {"frmspjxczhinfo", QStringLiteral("商品进销存综合查询"), {1200, 600}, {DM->AQRTemp}})
{
    TQueryPage::Declaration d;
    d.gridHint = QStringLiteral("单击列表头进行排序！");
    page_ = setPage(d);
    connect(TBtnSearch, &QToolButton::clicked, this, &Tfrmspjxczhinfo::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &Tfrmspjxczhinfo::TBtnRefreshClick);
    // The texts are the message when there is nothing to export, an empty field, the list's title
    // and the message when there is nothing to print.
    DBGridEh1 = page_->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的商品进销存综合数据！"), {},
                                             QStringLiteral("商品进销存综合数据一览"), QStringLiteral("表格内没有要打印的数据！")});
    // Bound to DM->AQRTemp, the dataset that both FormShow and the search dialog open.
    DBGridEh1->setDataSet(DM->AQRTemp);

    TDBGrid* g = DBGridEh1;
    // The footer shows a caption under the name and the row count under the model.
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 220).footerText(QStringLiteral("商品合计："));
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100).footerCount();
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 70);
    struct Figure {
        const char* field;
        const char* title;
        bool money;
    };
    // Money figures get 130-wide money columns and quantities 80-wide number columns, all with a
    // footer sum. The title 退货数量 appears twice: thsl follows the purchase figures and tssl the
    // sales figures.
    static const Figure figures[] = {
        {"kcsl", "库存数量", false}, {"kccb", "库存成本", true},   {"jhsl", "进货数量", false},
        {"jhzje", "进货总金额", true}, {"thsl", "退货数量", false}, {"thzje", "退货总金额", true},
        {"xssl", "销售数量", false}, {"xszje", "销售总金额", true}, {"tssl", "退货数量", false},
        {"tszje", "退售总金额", true}, {"xslr", "销售利润", true},
    };
    for (const Figure& f : figures) {
        // footerSum returns the column itself, so money or number can still be set on it.
        TColumnEh& c = g->addColumn(QLatin1String(f.field), QString::fromUtf8(f.title), f.money ? 130 : 80).footerSum();
        if (f.money)
            c.money();
        else
            c.number();
    }
}

// Statement() without goods criteria lists every goods item.
void Tfrmspjxczhinfo::FormShow() { Load(DM->AQRTemp, PurchaseSalesStockSummary::Statement()); }

void Tfrmspjxczhinfo::TBtnSearchClick()
{
    ShowHeld<Tfrmspjxczhinfo_search>(frmspjxczhinfo_search, this);
}

// Export and print both work on what the grid shows; the empty-grid messages are the ones given to
// addGrid.
void Tfrmspjxczhinfo::TBtnExportClick() { page_->ExportShown(); }

void Tfrmspjxczhinfo::TBtnPrintClick() { page_->PrintShown(); }
