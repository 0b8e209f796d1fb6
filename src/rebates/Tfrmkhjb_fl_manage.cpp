/*
 * Combined query over the customers' price-protection and rebate documents, built like the
 * supplier manager but with payments in place of refunds. The constructor fills a copy of
 * RebateManager's shared declaration and passes it to declare, and the overrides open the search,
 * payment and payment-history dialogs on this window. The base gets false where the supplier
 * manager passes true.
 */
#include "Tfrmkhjb_fl_manage.h"
#include "ShowHeld.h"
#include "Tfrmkhjb_fl_manage_search.h"
#include "Tfrmkhjbfl_fk_history.h"
#include "Tfrmkhyfk_fk.h"
#include "yldata.h"

Tfrmkhjb_fl_manage* frmkhjb_fl_manage = nullptr;

using C = TColumnEh;

Tfrmkhjb_fl_manage::Tfrmkhjb_fl_manage(QWidget* parent) : RebateManager(parent, false)
{
    // Starting from a copy of the shared declaration means any field not set below keeps the
    // common value.
    Declaration d = Shared();
    d.objectName = "frmkhjb_fl_manage";
    d.caption = QStringLiteral("客户价保、返利综合查询");
    d.hint = QStringLiteral("双击未付款的单据所在行进行付款操作！");
    // Footers show a label, a row count under the date and sums under 应付金额, 已付金额 and 未付金额; for
    // example, rows owing 80 and 20 show 100 under 应付金额.
    d.columns = {C::Of("djid", "单据编号", 130).footerText("单据合计："),
                 C::Of("kdrq", "开单日期", 80).footerCount(),
                 C::Of("djlx", "单据类型", 60),
                 C::Of("khmc", "客户名称", 200),
                 C::Of("fkfs", "付款方式", 60),
                 C::Of("yfje", "应付金额", 110).money().footerSum(),
                 C::Of("yf", "已付金额", 110).money().footerSum(),
                 C::Of("wfje", "未付金额", 110).money().footerSum(),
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
    // Each button entry gives an object name, a caption, a hint and a fourth string passed to the
    // base unchanged; the history button leaves the fourth string empty.
    d.settle = {"TBtnfukuan", QStringLiteral("付款(&F)"), QStringLiteral("给客户付款"),
                QStringLiteral("jbfl_khjbflman_fk")};
    d.nothingToSettle = QStringLiteral("表格内没有要付款的单据！");
    d.settledAlready = QStringLiteral("该单据已经付过款了！");
    d.history = {"TBtnfukuaninfo", QStringLiteral("付款记录(&I)"),
                 QStringLiteral("查看当前选中单据的付款历史记录"), {}};
    d.nothingForHistory = QStringLiteral("没有客户价保、返利单据，无法查询！");
    d.noRecords = QStringLiteral("该客户价保、返利单没有付款记录！");
    d.remove = {"TBtnDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除当前选中的单据！"),
                QStringLiteral("jbfl_khjbflman_delete")};
    d.nothingToDelete = QStringLiteral("没有要删除的客户价保、返利单数据！");
    d.deleteQuestion = QStringLiteral("如删除本单据，将会一并删除与本单据相关联的付款记录，\n\n确实要删除单据【");
    d.exportQuestion = QStringLiteral("确实要导出客户价保、返利单数据到EXCEL文件吗？");
    d.listTemplate = QStringLiteral("khjbfl_manage");
    d.printOneName = "khjbfl_manage_print";
    d.printOneCaption = QStringLiteral("打印单个价保、返利单");
    d.printAllName = "khjbfl_manage_printall";
    d.printAllCaption = QStringLiteral("打印所有价保、返利单");
    d.nothingToPrint = QStringLiteral("没有要打印的客户价保、返利商品明细数据！");
    d.nothingToPrintAll = QStringLiteral("表格内没有要打印的客户价保、返利单据！");
    declare(d);
}

void Tfrmkhjb_fl_manage::OpenSearch()
{
    ShowHeld<Tfrmkhjb_fl_manage_search>(frmkhjb_fl_manage_search, this);
}

// Opens Tfrmkhyfk_fk through the base on DM->AQRTemp, and the callback reloads the current
// document so the grid can show the payment.
void Tfrmkhjb_fl_manage::OpenSettlement()
{
    OpenSettlementDialog(frmkhyfk_fk, true, DM->AQRTemp,
                         [this] { ReloadCurrent(); });
}

void Tfrmkhjb_fl_manage::OpenHistory()
{
    ShowHeld<Tfrmkhjbfl_fk_history>(frmkhjbfl_fk_history, this);
}
