/*
 * Manages saved sales returns by giving the generic document manager one declaration: the frame,
 * the list and line columns, the settle, history and delete buttons with their permission keys,
 * and the templates. The three overrides open the search, the customer payment dialog and the
 * payment history. The payment dialog reloads the current return when it finishes.
 */
#include "Tfrmxsth_manage.h"
#include "ShowHeld.h"
#include "SalesReturnSave.h"
#include "Tfrmkhytk_tk.h"
#include "Tfrmxsth_fk_history.h"
#include "Tfrmxsth_manage_search.h"
#include "yldata.h"

Tfrmxsth_manage* frmxsth_manage = nullptr;

using C = TColumnEh;

Tfrmxsth_manage::Tfrmxsth_manage(QWidget* parent) : TDocumentManager(parent)
{
    // The declaration starts from SalesReturnSave's frame, and the fields set below are laid over
    // it.
    Declaration d = Declaration::Of(SalesReturnSave::Frame());
    d.objectName = "frmxsth_manage";
    d.caption = QStringLiteral("销售退货单管理");
    d.hint = QStringLiteral("双击未付款的销售退货单所在行进行付款操作！");
    d.columns = {C::Of("tsid", "销售退货单号", 130).footerText("单据合计："),
                 C::Of("tsrq", "退售日期", 80).footerCount(),
                 C::Of("kh", "退货客户名称", 180),
                 C::Of("shck", "收货仓库", 110),
                 C::Of("fkfs", "付款方式", 60),
                 C::Of("yfje", "应付金额", 125).money().footerSum(),
                 C::Of("yf", "已付金额", 125).money().footerSum(),
                 C::Of("wfje", "未付金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 160)};
    // The line query fetches ch, gmjsr and xsid besides the shown line columns. tsid ties each
    // line to the return selected above.
    d.lineFields = QStringLiteral("tsid,spmc,xhgg,ys,dw,cd,dj,sl,zje,ch,gmjsr,xsid");
    d.lineColumns = {C::Of("tsid", "销售退货单号", 130).footerText("商品合计："),
                     C::Of("spmc", "商品名称", 200).footerCount(),
                     C::Of("xhgg", "型号规格", 110),
                     C::Of("ys", "颜色", 60),
                     C::Of("dw", "单位", 40),
                     C::Of("dj", "单价", 90).money(),
                     C::Of("sl", "数量", 60).number().footerSum(),
                     C::Of("zje", "总金额", 110).money().footerSum(),
                     C::Of("cd", "产地", 70)};
    // The settle, history and delete buttons each carry an object name, a caption, a hint and a
    // permission key. History has no permission key.
    d.settle = {"TBtnfukuan", QStringLiteral("付款(&F)"), QStringLiteral("给客户付款"),
                QStringLiteral("xsgl_xsthmanage_fukuan")};
    d.nothingToSettle = QStringLiteral("表格内没有要付款的销售退货单数据！");
    d.settledAlready = QStringLiteral("该笔销售退货单已经付过款了！");
    d.history = {"TBtnfukuan_History", QStringLiteral("付款记录(&I)"),
                 QStringLiteral("查看当前选中销售退货单的付款历史记录"), {}};
    d.nothingForHistory = QStringLiteral("没有销售退货单据！");
    d.remove = {"TBtnDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除当前选中的销售退货单据！"),
                QStringLiteral("xsgl_xsthmanage_delete")};
    d.nothingToDelete = QStringLiteral("没有要删除的销售退货单据！");
    d.deleteQuestion =
        QStringLiteral("如删除本销售退货单，将会一并删除与本单据相关联的付款记录，\n\n确实要删除销售退货单【");
    d.exportQuestion = QStringLiteral("确实要导出销售退货单数据到EXCEL文件吗？");
    d.reportTemplate = QStringLiteral("xsth");
    d.listTemplate = QStringLiteral("xsth_manage");
    d.printOneName = "cgthmanage_print";
    d.printOneCaption = QStringLiteral("打印单个销售退货单");
    d.printAllName = "cgthmanage_printall";
    d.printAllCaption = QStringLiteral("打印所有销售退货单");
    d.nothingToPrint = QStringLiteral("表格内没有要打印的销售退货单数据！");
    declare(d);
}

void Tfrmxsth_manage::OpenSearch()
{
    ShowHeld<Tfrmxsth_manage_search>(frmxsth_manage_search, this);
}

void Tfrmxsth_manage::OpenSettlement()
{
    // When the payment dialog is done, the callback reloads the current return so that its paid
    // and outstanding amounts include the new payment.
    OpenSettlementDialog(frmkhytk_tk, true, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmxsth_manage::OpenHistory()
{
    ShowHeld<Tfrmxsth_fk_history>(frmxsth_fk_history, this);
}
