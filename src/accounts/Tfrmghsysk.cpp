/*
 * Builds the supplier refunds-due list. The constructor declares the ghsytk header table keyed by
 * djid and dated by kdrq, and its refund lines from ghsytkinfo. It also declares the buttons,
 * messages, report template and memo bindings, and hands them all to declareList(). The three
 * overrides are the list's hooks for search, refund and details, and each works on the current row
 * of DM->AQRTemp. The details hook picks its window by the row's document kind.
 */
#include "Tfrmghsysk.h"
#include "ShowHeld.h"
#include "TextUtil.h"
#include "Tfrmghsysk_jbinfo.h"
#include "Tfrmghsysk_search.h"
#include "Tfrmghsysk_sk.h"
#include "Tfrmghsysk_thinfo.h"
#include "yldata.h"

Tfrmghsysk* frmghsysk = nullptr;

using C = TColumnEh;

Tfrmghsysk::Tfrmghsysk(QWidget* parent) : TAccountList(parent)
{
    ListDeclaration d;
    d.objectName = "frmghsysk";
    d.caption = QStringLiteral("供货商应退款——供货商应退还我公司的款项");
    d.header = QStringLiteral("ghsytk");
    d.key = QStringLiteral("djid");
    d.date = QStringLiteral("kdrq");
    d.modeColumn = QStringLiteral("tkfs");
    d.hint = QStringLiteral("双击未退款的单据所在行进行退款操作！\n\n单击右键，查看单据的详单！");
    d.columns = {C::Of("djlx", "单据类型", 66),
                 C::Of("djid", "单据编号", 130).footerText("单据合计："),
                 C::Of("kdrq", "开单日期", 80).footerCount(),
                 C::Of("ghs", "供货商名称", 150),
                 C::Of("tkfs", "退款方式", 60),
                 C::Of("ytje", "应退金额", 125).money().footerSum(),
                 C::Of("yt", "已退金额", 125).money().footerSum(),
                 C::Of("wtje", "未退金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 150)};
    // Refund lines join the header on djid. linesTotal names tkje, the same money column the line
    // grid sums in its footer, and the lines grid gets no hint.
    d.lines = QStringLiteral("ghsytkinfo");
    d.lineKey = QStringLiteral("djid");
    d.linesTotal = QStringLiteral("tkje");
    d.linesHint.clear();
    d.lineColumns = {C::Of("tkid", "退款单号", 120).footerText("退款金额合计："),
                     C::Of("tkrq", "退款日期", 80),
                     C::Of("ghs", "供货商名称", 120),
                     C::Of("tkje", "退款金额", 100).money().footerSum(),
                     C::Of("jsr", "经手人", 80),
                     C::Of("czy", "操作员", 80),
                     C::Of("bz", "备注", 150),
                     C::Of("djid", "单据编号", 130)};
    d.settle = {"TBtnShouKuan", QStringLiteral("退款(&T)"), {}, QStringLiteral("cwgl_ghsytk_tk")};
    d.nothingToSettle = QStringLiteral("表格内没有要退款的单据！");
    d.settledAlready = QStringLiteral("该笔单据已经退过款了！");
    d.details = {"TBtnSkInfo", QStringLiteral("明细详单(&I)"), QStringLiteral("查看单据明细详单"), {}};
    d.detailsItemName = "SubMenu_ViewMingxi";
    d.detailsItemCaption = QStringLiteral("查看明细详单");
    d.nothingForDetails = QStringLiteral("表格内没有相关的单据，无法查看明细！");
    d.exportQuestion = QStringLiteral("确实要导出供货商应退款数据到EXCEL文件吗？");
    d.nothingToExport = QStringLiteral("表格内没有要导出的供货商应退款数据！");
    d.reportTemplate = QStringLiteral("ghsysk");
    d.nothingToPrint = QStringLiteral("没有要打印的供货商应退款明细数据！");
    // Each memo pairs a report memo name with a header column. The three flagged true are the
    // money columns ytje, yt and wtje.
    d.memos = {{QStringLiteral("Meo_Ghs"), QStringLiteral("ghs")},
               {QStringLiteral("Meo_djlx"), QStringLiteral("djlx")},
               {QStringLiteral("Meo_djdh"), QStringLiteral("djid")},
               {QStringLiteral("Meo_Bz"), QStringLiteral("bz")},
               {QStringLiteral("Meo_tkfs"), QStringLiteral("tkfs")},
               {QStringLiteral("Meo_ytje"), QStringLiteral("ytje"), true},
               {QStringLiteral("Meo_yt"), QStringLiteral("yt"), true},
               {QStringLiteral("Meo_wtje"), QStringLiteral("wtje"), true}};
    declareList(d);
}

void Tfrmghsysk::OpenSearch()
{
    ShowHeld<Tfrmghsysk_search>(frmghsysk_search, this);
}

void Tfrmghsysk::OpenSettlement()
{
    // Opens the held frmghsysk_sk dialog on the current DM->AQRTemp row and gives it a callback
    // that calls ReloadCurrent on this list.
    OpenSettlementDialog(frmghsysk_sk, false, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmghsysk::OpenDetails()
{
    // The kind of document decides the window; a row of any other kind opens none.
    const QString kind = TrimBlanks(DM->AQRTemp->FieldByName(QStringLiteral("djlx")).toString());
    // The kind is compared after TrimBlanks on djlx, and 退货单 shows the held purchase-return
    // window.
    if (kind == QStringLiteral("退货单")) {
        ShowHeld<Tfrmghsysk_thinfo>(frmghsysk_thinfo, this);
    } else if (kind == QStringLiteral("价保单") || kind == QStringLiteral("返利单")) {
        // Price protection and rebate share one window class, built anew for each opening. Its
        // title is set before exec() because the window picks its price-protection or rebate lines
        // from that title: ProtectionCaption for 价保单 and the rebate caption otherwise. Once exec()
        // returns, the window is deleted and the global is reset to nullptr.
        frmghsysk_jbinfo = new Tfrmghsysk_jbinfo(this);
        frmghsysk_jbinfo->setWindowTitle(kind == QStringLiteral("价保单") ? Tfrmghsysk_jbinfo::ProtectionCaption
                                                                          : QStringLiteral("供货商应退款单据_返利明细详单"));
        frmghsysk_jbinfo->exec();
        delete frmghsysk_jbinfo;
        frmghsysk_jbinfo = nullptr;
    }
}
