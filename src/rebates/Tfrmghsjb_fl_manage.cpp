/*
 * Combined query over the suppliers' price-protection and rebate documents. The constructor fills
 * a copy of RebateManager's shared declaration with this side's grids, buttons, messages and
 * report names and passes it to declare. The three overrides open the search, refund and
 * refund-history dialogs on this window, and RebateManager is built with true here.
 */
#include "Tfrmghsjb_fl_manage.h"
#include "ShowHeld.h"
#include "Tfrmghsjb_fl_manage_search.h"
#include "Tfrmghsjbfl_tk_history.h"
#include "Tfrmghsytk_tk.h"
#include "yldata.h"

Tfrmghsjb_fl_manage* frmghsjb_fl_manage = nullptr;

using C = TColumnEh;

Tfrmghsjb_fl_manage::Tfrmghsjb_fl_manage(QWidget* parent) : RebateManager(parent, true)
{
    // Starting from a copy of the shared declaration means any field not set below keeps the value
    // common to the managers.
    Declaration d = Shared();
    d.objectName = "frmghsjb_fl_manage";
    d.caption = QStringLiteral("供货商价保、返利综合查询");
    d.hint = QStringLiteral("双击未退款的单据所在行进行退款操作！");
    // Document grid footers show a label, a row count under the date and sums under the three
    // amount columns; for example, two rows with 应退金额 of 100 and 50 show 150.
    d.columns = {C::Of("djid", "单据编号", 130).footerText("单据合计："),
                 C::Of("kdrq", "开单日期", 80).footerCount(),
                 C::Of("djlx", "单据类型", 60),
                 C::Of("ghsmc", "供货商名称", 200),
                 C::Of("tkfs", "退款方式", 60),
                 C::Of("ytje", "应退金额", 110).money().footerSum(),
                 C::Of("yt", "已退金额", 110).money().footerSum(),
                 C::Of("wtje", "未退金额", 110).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 160)};
    // In the line grid footer, quantity and total amount are summed, but unit price is not.
    d.lineColumns = {C::Of("djid", "单据编号", 130).footerText("商品合计："),
                     C::Of("spmc", "商品名称", 200).footerCount(),
                     C::Of("xhgg", "型号规格", 110),
                     C::Of("ys", "颜色", 60),
                     C::Of("dw", "单位", 40),
                     C::Of("dj", "单价", 90).money(),
                     C::Of("sl", "数量", 60).number().footerSum(),
                     C::Of("zje", "总金额", 110).money().footerSum()};
    // Each button entry gives an object name, a caption, a hint and a fourth string that is handed
    // to the base unchanged; the history button leaves the fourth string empty.
    d.settle = {"TBtnTuikuan", QStringLiteral("退款(&T)"), QStringLiteral("供货商退款"),
                QStringLiteral("jbfl_ghsjbflman_tk")};
    d.nothingToSettle = QStringLiteral("表格内没有要退款的单据！");
    d.settledAlready = QStringLiteral("该单据已经退过款了！");
    d.history = {"TBtnTuikuaninfo", QStringLiteral("退款记录(&I)"), QStringLiteral("供货商退款记录"), {}};
    d.nothingForHistory = QStringLiteral("没有供货商价保、返利单据，无法查询！");
    d.noRecords = QStringLiteral("该供货商价保、返利单没有退款记录！");
    d.remove = {"TBtnDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除当前选中的单据！"),
                QStringLiteral("jbfl_ghsjbflman_delete")};
    d.nothingToDelete = QStringLiteral("没有要删除的供货商价保、返利单数据！");
    d.deleteQuestion = QStringLiteral("如删除本单据，将会一并删除与本单据相关联的退款记录，\n\n确实要删除单据【");
    d.exportQuestion = QStringLiteral("确实要导出供货商价保、返利单数据到EXCEL文件吗？");
    d.listTemplate = QStringLiteral("ghsjbfl_manage");
    d.printOneName = "ghsjbfl_manage_print";
    d.printOneCaption = QStringLiteral("打印单个价保、返利单");
    d.printAllName = "ghsjbfl_manage_printall";
    d.printAllCaption = QStringLiteral("打印所有价保、返利单");
    d.nothingToPrint = QStringLiteral("没有要打印的供货商价保、返利商品明细数据！");
    d.nothingToPrintAll = QStringLiteral("表格内没有要打印的供货商价保、返利单据！");
    declare(d);
}

void Tfrmghsjb_fl_manage::OpenSearch()
{
    ShowHeld<Tfrmghsjb_fl_manage_search>(frmghsjb_fl_manage_search, this);
}

// Opens Tfrmghsytk_tk through the base on DM->AQRTemp, and the callback reloads the current
// document so the grid can show what the refund changed.
void Tfrmghsjb_fl_manage::OpenSettlement()
{
    OpenSettlementDialog(frmghsytk_tk, true, DM->AQRTemp,
                         [this] { ReloadCurrent(); });
}

void Tfrmghsjb_fl_manage::OpenHistory()
{
    ShowHeld<Tfrmghsjbfl_tk_history>(frmghsjbfl_tk_history, this);
}
