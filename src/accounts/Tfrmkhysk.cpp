/*
 * Builds the customer receivables list. The constructor declares the xsd sales table keyed by xsid
 * and dated by xsrq, and the receipt lines from khyskinfo. It also declares the buttons, messages,
 * the khysk report template and the memo bindings, and hands them to declareList(). The three
 * overrides open the search dialog, the receipt dialog on the current DM->AQRTemp row and the
 * sale's goods lines. Unlike the refund lists, every row opens the same details window.
 */
#include "Tfrmkhysk.h"
#include "ShowHeld.h"
#include "Tfrmkhysk_search.h"
#include "Tfrmkhysk_sk.h"
#include "Tfrmkhysk_xsinfo.h"
#include "yldata.h"

Tfrmkhysk* frmkhysk = nullptr;

using C = TColumnEh;

Tfrmkhysk::Tfrmkhysk(QWidget* parent) : TAccountList(parent)
{
    ListDeclaration d;
    d.objectName = "frmkhysk";
    d.caption = QStringLiteral("客户应收款——我公司应该收取客户的相关款项");
    d.header = QStringLiteral("xsd");
    d.key = QStringLiteral("xsid");
    d.date = QStringLiteral("xsrq");
    d.modeColumn = QStringLiteral("fkfs");
    d.hint = QStringLiteral("双击未收款的销售单所在行进行收款操作！\n\n单击右键，查看销售商品详单！");
    d.columns = {C::Of("xsid", "销售单号", 120).footerText("单据合计："),
                 C::Of("xsrq", "销售日期", 80).footerCount(),
                 C::Of("chck", "出货仓库", 120),
                 C::Of("fkfs", "付款方式", 60),
                 C::Of("kh", "客户名称", 150),
                 C::Of("xslx", "销售类型", 66),
                 C::Of("ysje", "应收金额", 125).money().footerSum(),
                 C::Of("ys", "已收金额", 125).money().footerSum(),
                 C::Of("wsje", "未收金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 150)};
    // Receipts join the sale on xsid. linesTotal names skje, the column the receipt grid also sums
    // in its footer, and the lines grid gets no hint.
    d.lines = QStringLiteral("khyskinfo");
    d.lineKey = QStringLiteral("xsid");
    d.linesTotal = QStringLiteral("skje");
    d.linesHint.clear();
    d.lineColumns = {C::Of("skid", "收款单号", 120).footerText("付款金额合计："),
                     C::Of("skrq", "收款日期", 80),
                     C::Of("kh", "客户名称", 120),
                     C::Of("skje", "收款金额", 100).money().footerSum(),
                     C::Of("jsr", "经手人", 80),
                     C::Of("czy", "操作员", 80),
                     C::Of("bz", "备注", 150),
                     C::Of("xsid", "销售单号", 120)};
    d.settle = {"TBtnShoukuan", QStringLiteral("收款(&K)"), {}, QStringLiteral("cwgl_khysk_sk")};
    d.nothingToSettle = QStringLiteral("表格内没有要收款的销售单数据！");
    d.settledAlready = QStringLiteral("该笔销售单已经收过款了！");
    d.details = {"TBtnXsdinfo", QStringLiteral("销售详单(&I)"), {}, {}};
    d.detailsItemName = "SubMenu_ViewXSinfo";
    d.detailsItemCaption = QStringLiteral("查看销售商品详单");
    d.nothingForDetails = QStringLiteral("表格内没有相关的销售单数据，无法查看！");
    d.exportQuestion = QStringLiteral("确实要导出客户应收款数据到EXCEL文件吗？");
    d.nothingToExport = QStringLiteral("表格内没有要导出的客户应收款数据！");
    d.reportTemplate = QStringLiteral("khysk");
    d.nothingToPrint = QStringLiteral("没有要打印的客户应收款明细数据！");
    // The three memos flagged true are the money columns ysje, ys and wsje; the rest carry text
    // columns of the current sale.
    d.memos = {{QStringLiteral("Meo_kh"), QStringLiteral("kh")},
               {QStringLiteral("Meo_chck"), QStringLiteral("chck")},
               {QStringLiteral("Meo_xsdh"), QStringLiteral("xsid")},
               {QStringLiteral("Meo_Bz"), QStringLiteral("bz")},
               {QStringLiteral("Meo_fkfs"), QStringLiteral("fkfs")},
               {QStringLiteral("Meo_ysje"), QStringLiteral("ysje"), true},
               {QStringLiteral("Meo_ys"), QStringLiteral("ys"), true},
               {QStringLiteral("Meo_wsje"), QStringLiteral("wsje"), true}};
    declareList(d);
}

void Tfrmkhysk::OpenSearch()
{
    ShowHeld<Tfrmkhysk_search>(frmkhysk_search, this);
}

void Tfrmkhysk::OpenSettlement()
{
    // Shows the held receipt dialog on the current DM->AQRTemp row, with a callback that calls
    // ReloadCurrent on this list.
    OpenSettlementDialog(frmkhysk_sk, false, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmkhysk::OpenDetails()
{
    // No kind check is needed here: each row is a sale, so the held xsinfo window is shown.
    ShowHeld<Tfrmkhysk_xsinfo>(frmkhysk_xsinfo, this);
}
