/*
 * Sets up the manager window for saved sales documents through one Declaration. It defines the
 * document columns with their footer count and money sums, the line fields and columns, and the
 * receipt, receipt-history and delete actions with their captions, hints and refusal messages. It
 * also sets the report templates and the print and export texts. The overrides open the search,
 * receipt and receipt-history dialogs and add the sales agreement to a reprinted document.
 */
#include "Tfrmxsck_manage.h"
#include "ShowHeld.h"
#include "Report.h"
#include "SalesSave.h"
#include "Tfrmkhysk_sk.h"
#include "Tfrmxsck_manage_search.h"
#include "Tfrmxsck_sk_history.h"
#include "yldata.h"

Tfrmxsck_manage* frmxsck_manage = nullptr;

using C = TColumnEh;

Tfrmxsck_manage::Tfrmxsck_manage(QWidget* parent) : TDocumentManager(parent)
{
    Declaration d = Declaration::Of(SalesSave::Frame());
    d.objectName = "frmxsck_manage";
    d.caption = QStringLiteral("销售出库单管理");
    d.hint = QStringLiteral("双击未收款的销售单所在行进行收款操作！");
    // The footer counts documents under the date and sums the due, received and outstanding
    // amounts.
    d.columns = {C::Of("xsid", "销售单号", 130).footerText("单据合计："),
                 C::Of("xsrq", "销售日期", 80).footerCount(),
                 C::Of("chck", "出货仓库", 110),
                 C::Of("fkfs", "付款方式", 60),
                 C::Of("kh", "客户名称", 200),
                 C::Of("xslx", "销售类型", 60),
                 C::Of("ysje", "应收金额", 125).money().footerSum(),
                 C::Of("ys", "已收金额", 125).money().footerSum(),
                 C::Of("wsje", "未收金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 160)};
    // The lines query reads these fields, and each line column below is one of them.
    d.lineFields = QStringLiteral("xsid,spmc,xhgg,ys,dw,cd,dj,sl,zje,ch");
    // The footer counts lines under the goods name and sums quantity and amount.
    d.lineColumns = {C::Of("xsid", "销售单号", 130).footerText("商品合计："),
                     C::Of("spmc", "商品名称", 200).footerCount(),
                     C::Of("xhgg", "型号规格", 110),
                     C::Of("ys", "颜色", 60),
                     C::Of("dw", "单位", 40),
                     C::Of("dj", "单价", 90).money(),
                     C::Of("sl", "数量", 60).number().footerSum(),
                     C::Of("zje", "总金额", 110).money().footerSum(),
                     C::Of("cd", "产地", 70)};
    d.settle = {"TBtnShouKuan", QStringLiteral("收款(&K)"), QStringLiteral("收取客户的销售款"),
                QStringLiteral("xsgl_xsckmanage_shoukuan")};
    d.nothingToSettle = QStringLiteral("表格内没有要收款的销售出库单数据！");
    d.settledAlready = QStringLiteral("该笔销售出库单已经收过款了！");
    d.history = {"TBtnShouKuan_History", QStringLiteral("收款记录(&I)"),
                 QStringLiteral("查看当前选中销售单的收款历史记录"), {}};
    d.nothingForHistory = QStringLiteral("没有销售出库单据！");
    d.remove = {"TBtnDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除当前选中的销售单据！"),
                QStringLiteral("xsgl_xsckmanage_delete")};
    d.nothingToDelete = QStringLiteral("没有要删除的销售出库单据！");
    d.deleteQuestion =
        QStringLiteral("如删除本销售出库单，将会一并删除与本单据相关联的收款记录，\n\n确实要删除销售出库单【");
    d.exportQuestion = QStringLiteral("确实要导出销售出库单数据到EXCEL文件吗？");
    d.reportTemplate = QStringLiteral("xsck");
    d.listTemplate = QStringLiteral("xsck_manage");
    d.printOneName = "xsckmanage_print";
    d.printOneCaption = QStringLiteral("打印单个销售单");
    d.printAllName = "xsckmanage_printall";
    d.printAllCaption = QStringLiteral("打印所有销售单");
    d.nothingToPrint = QStringLiteral("表格内没有要打印的销售出库单数据！");
    declare(d);
}

void Tfrmxsck_manage::OpenSearch()
{
    // The search window is shown through ShowHeld, using its global pointer.
    ShowHeld<Tfrmxsck_manage_search>(frmxsck_manage_search, this);
}

void Tfrmxsck_manage::OpenSettlement()
{
    // After a receipt, the current document is reloaded so that its received and outstanding
    // amounts show the new receipt.
    OpenSettlementDialog(frmkhysk_sk, true, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmxsck_manage::OpenHistory()
{
    ShowHeld<Tfrmxsck_sk_history>(frmxsck_sk_history, this);
}

void Tfrmxsck_manage::FillDocumentReport(Report& report, Money total)
{
    // The base fills the document's memos first, then the agreement text is added when one exists.
    TDocumentManager::FillDocumentReport(report, total);
    if (const auto agreement = SalesSave::AgreementText())
        report.SetReportMemo(QStringLiteral("Meosellxy"), *agreement);
}
