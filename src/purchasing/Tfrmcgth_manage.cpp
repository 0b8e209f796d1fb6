/*
 * Configures the purchase-return manager on the shared document manager. The constructor declares
 * the columns of the saved returns and of their lines, the refund, history and delete actions with
 * their captions, hints and messages, and the report and list templates. The three overrides open
 * the search, the refund dialog and the refund history. After the refund dialog closes, the
 * current return is reloaded.
 */
#include "Tfrmcgth_manage.h"
#include "ShowHeld.h"
#include "PurchaseReturnSave.h"
#include "Tfrmcgth_manage_search.h"
#include "Tfrmcgth_tk_history.h"
#include "Tfrmghsysk_sk.h"
#include "yldata.h"

Tfrmcgth_manage* frmcgth_manage = nullptr;

using C = TColumnEh;

Tfrmcgth_manage::Tfrmcgth_manage(QWidget* parent) : TDocumentManager(parent)
{
    Declaration d = Declaration::Of(PurchaseReturnSave::Frame());
    d.objectName = "frmcgth_manage";
    d.caption = QStringLiteral("采购退货单管理");
    d.hint = QStringLiteral("双击未退款的退货单所在行进行退款操作！");
    // The first column carries the footer label, the date column counts the returns, and the due,
    // refunded and unrefunded amount columns are summed.
    d.columns = {C::Of("thid", "退货单号", 130).footerText("单据合计："),
                 C::Of("thrq", "退货日期", 80).footerCount(),
                 C::Of("ghs", "供货商", 200),
                 C::Of("tkfs", "退款方式", 60),
                 C::Of("thck", "退货仓库", 110),
                 C::Of("ytje", "应退金额", 125).money().footerSum(),
                 C::Of("yt", "已退金额", 125).money().footerSum(),
                 C::Of("wtje", "未退金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 160)};
    // lineFields names the fields queried for the lines, while lineColumns chooses which of them
    // are shown and how.
    d.lineFields = QStringLiteral("thid,spmc,xhgg,ys,dw,cd,dj,sl,zje,ch");
    d.lineColumns = {C::Of("thid", "退货单号", 130).footerText("商品合计："),
                     C::Of("spmc", "商品名称", 200).footerCount(),
                     C::Of("xhgg", "型号规格", 110),
                     C::Of("ys", "颜色", 60),
                     C::Of("dw", "单位", 40),
                     C::Of("dj", "单价", 90).money(),
                     C::Of("sl", "数量", 60).number().footerSum(),
                     C::Of("zje", "总金额", 110).money().footerSum(),
                     C::Of("cd", "产地", 70)};
    // Each action entry gives an object name, a caption, a hint and a key string.
    d.settle = {"TBtnTuikuan", QStringLiteral("退款(&T)"), QStringLiteral("采购退货供货商退款"),
                QStringLiteral("cgtl_cgthmanage_tuikuan")};
    d.nothingToSettle = QStringLiteral("表格内没有要退款的退货单数据！");
    d.settledAlready = QStringLiteral("该笔退货单已经退过款了！");
    d.history = {"TBtnTuikuan_History", QStringLiteral("退款记录(&I)"),
                 QStringLiteral("查看当前选中退货单的退款历史记录"), {}};
    d.nothingForHistory = QStringLiteral("没有采购退货单据！");
    d.remove = {"TBtnDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除当前选中的退货单据！"),
                QStringLiteral("cgtl_cgthmanage_delete")};
    d.nothingToDelete = QStringLiteral("没有要删除的退货单据！");
    d.deleteQuestion = QStringLiteral("如删除本退货单，将会一并删除与本单据相关联的退款记录，\n\n确实要删除退货单【");
    d.exportQuestion = QStringLiteral("确实要导出采购退货单数据到EXCEL文件吗？");
    d.reportTemplate = QStringLiteral("cgth");
    d.listTemplate = QStringLiteral("cgth_manage");
    d.listCountMemo = QStringLiteral("Meo_hj");
    d.printOneName = "cgthmanage_print";
    d.printOneCaption = QStringLiteral("打印单个退货单");
    d.printAllName = "cgthmanage_printall";
    d.printAllCaption = QStringLiteral("打印所有退货单");
    d.nothingToPrint = QStringLiteral("表格内没有要打印的退货单数据！");
    declare(d);
}

void Tfrmcgth_manage::OpenSearch()
{
    // ShowHeld keeps the search dialog in its global, with this manager as the parent.
    ShowHeld<Tfrmcgth_manage_search>(frmcgth_manage_search, this);
}

void Tfrmcgth_manage::OpenSettlement()
{
    // DM->AQRTemp is the query passed to the refund dialog, and the callback reloads the current
    // return so the list reflects the refund.
    OpenSettlementDialog(frmghsysk_sk, true, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmcgth_manage::OpenHistory()
{
    ShowHeld<Tfrmcgth_tk_history>(frmcgth_tk_history, this);
}
