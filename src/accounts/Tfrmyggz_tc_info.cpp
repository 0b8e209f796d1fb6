#include "Tfrmyggz_tc_info.h"
#include "ShowHeld.h"
#include "CommissionRows.h"
#include "Money.h"
#include "TDBGrid.h"
#include "Tfrmyggz_tc_info_search.h"
#include "yldata.h"
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <iterator>
#include <vector>

Tfrmyggz_tc_info* frmyggz_tc_info = nullptr;

Tfrmyggz_tc_info::Tfrmyggz_tc_info(QWidget* parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("frmyggz_tc_info"));
    resize(1200, 600);
    Declaration d;
    d.caption = QStringLiteral("员工销售业绩及提成");
    d.listQuery = DM->AQRTemp4;
    // A return's amount with its sign, as its quantity and commission carry
    // theirs: the footer sums are net of returns.
    d.listSql = CommissionRows::Select;
    d.waitCursorOnLoad = true;
    d.gridHint = QStringLiteral("单击列表头可以排序");
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出Excel(&E)");
    d.exportEmpty = QStringLiteral("表格内没有要导出的员工销售业绩及提成数据！");
    d.exportQuestion = QStringLiteral("确实要导出员工销售业绩及提成信息数据到EXCEL文件吗？");
    d.printButton = true;
    d.printTitle = QStringLiteral("员工销售业绩及提成信息");
    d.printEmpty = QStringLiteral("没有要打印的员工销售业绩及提成数据！");
    declare(d);

    // Search, refresh, export, print and close: the list neither adds, changes
    // nor deletes.
    for (QAction* a : ToolBar1->actions()) {
        QWidget* w = ToolBar1->widgetForAction(a);
        if (w == TBtnAdd || w == TBtnModify || w == TBtnDelete)
            a->setVisible(false);
    }
    ToolBar1->addSeparator();
    Panel1 = new QLabel(QStringLiteral("数量>0表示售出；数量<0表示退货。"), ToolBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setStyleSheet(QStringLiteral("color: #c00000; padding-left: 12px;"));
    ToolBar1->addWidget(Panel1);

    TDBGrid* g = DBGridEh1;
    g->addColumn(QStringLiteral("rq"), QStringLiteral("提成日期"), 85).footerText(QStringLiteral("提成记录共："));
    g->addColumn(QStringLiteral("jsr"), QStringLiteral("经手员工"), 70);
    g->addColumn(QStringLiteral("chck"), QStringLiteral("出货仓库"), 110).footerCount();
    g->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 140);
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 150);
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 90);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 50);
    g->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80).money();
    // The sums are worked out once per reading of the list (which may hold
    // every sales line of many years), not at every paint of the footer.
    g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 50).number().footerText(QString());
    for (const auto& [field, title] : {std::pair{"zje", "总金额"}, {"lr", "利润"}, {"gdtcje", "固定提成金额"},
                                       {"sjtcje", "售价提成金额"}, {"lrtcje", "利润提成金额"},
                                       {"ztcje", "总提成金额"}})
        g->addColumn(QLatin1String(field), QString::fromUtf8(title), 105).money().footerText(QString());
    connect(DM->AQRTemp4, &QAbstractItemModel::modelReset, this, &Tfrmyggz_tc_info::SumFooters);
    connect(DM->AQRTemp4, &QAbstractItemModel::rowsInserted, this, &Tfrmyggz_tc_info::AddToFooters);
}

void Tfrmyggz_tc_info::SumFooters()
{
    // A new reading: its rows are summed afresh, and the rows read on are
    // added as they come (a list of many years is read while the window is idle).
    for (Money& m : sums_)
        m = Money();
    summed_ = 0;
    sumsComplete_ = true;
    AddToFooters();
}

void Tfrmyggz_tc_info::AddToFooters()
{
    TADOQuery* q = DM->AQRTemp4;
    TDBGrid* g = DBGridEh1;
    static const char* const fields[] = {"sl", "zje", "lr", "gdtcje", "sjtcje", "lrtcje", "ztcje"};
    constexpr int n = int(std::size(fields));
    static_assert(n == kSums);
    TColumnEh* columns[n];
    int at[n];
    bool complete = q->Active() && sumsComplete_;
    for (int i = 0; i < n; ++i) {
        columns[i] = &g->Column(g->columnOfField(QLatin1String(fields[i])));
        columns[i]->FooterValue.clear();
        at[i] = q->FieldIndex(columns[i]->FieldName);
        complete = complete && at[i] >= 0;
    }
    if (complete) {
        try {
            // Row by row, each row read once as it is kept: a list of many
            // years announces a hundred thousand rows and more at a time, and a
            // QVariant made of each value kept the window from its keys for
            // 50 ms and more.
            std::vector<RowStore::Cell> cells(size_t(q->FieldNames().size()));
            for (int r = summed_; r < q->RecordCount(); ++r) {
                q->RawRow(r, cells.data());
                for (int i = 0; i < n; ++i)
                    sums_[i] += FooterMoney(cells[size_t(at[i])]);
            }
            summed_ = q->RecordCount();
            for (int i = 0; i < n; ++i)
                columns[i]->FooterValue = columns[i]->kind == TColumnEh::Money ? MoneyDisplayText(sums_[i].toVariant())
                                                                               : sums_[i].text();
        } catch (const MoneyOverflow&) {
            // beyond what the books hold: no sums rather than wrong ones
            sumsComplete_ = false;
            for (int i = 0; i < n; ++i)
                columns[i]->FooterValue.clear();
        }
    }
    g->viewport()->update();
}

void Tfrmyggz_tc_info::OpenSearchDialog()
{
    ShowHeld<Tfrmyggz_tc_info_search>(frmyggz_tc_info_search, this);
}
