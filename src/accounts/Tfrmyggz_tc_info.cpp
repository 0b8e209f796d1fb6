#include "Tfrmyggz_tc_info.h"
#include "TDBGrid.h"
#include "Tfrmyggz_tc_info_search.h"
#include "yldata.h"
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

Tfrmyggz_tc_info* frmyggz_tc_info = nullptr;

Tfrmyggz_tc_info::Tfrmyggz_tc_info(QWidget* parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("frmyggz_tc_info"));
    resize(1200, 600);
    Declaration d;
    d.caption = QStringLiteral("员工销售业绩及提成");
    d.listQuery = DM->AQRTemp4;
    d.listSql = QStringLiteral("select * from ygz_tc_info");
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
    g->addColumn(QStringLiteral("chck"), QStringLiteral("出货仓库"), 90).footerCount();
    g->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 120);
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 110);
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 90);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 50);
    g->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80).money();
    g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 50).number().footerSum();
    for (const auto& [field, title] : {std::pair{"zje", "总金额"}, {"lr", "利润"}, {"gdtcje", "固定提成金额"},
                                       {"sjtcje", "售价提成金额"}, {"lrtcje", "利润提成金额"},
                                       {"ztcje", "总提成金额"}})
        g->addColumn(QLatin1String(field), QString::fromUtf8(title), 95).money().footerSum();
}

void Tfrmyggz_tc_info::OpenSearchDialog()
{
    frmyggz_tc_info_search = new Tfrmyggz_tc_info_search(this);
    frmyggz_tc_info_search->exec();
    delete frmyggz_tc_info_search;
    frmyggz_tc_info_search = nullptr;
}
