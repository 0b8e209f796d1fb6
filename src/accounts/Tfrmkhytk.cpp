/*
 * Builds the customer payables list. The constructor declares the khyfk table keyed by djid and
 * dated by kdrq, and the payment lines from khyfkinfo. It also declares the buttons, messages, the
 * khytk report and the memo bindings, then calls declareList(). The overrides open the search
 * dialog, the payment dialog on the current DM->AQRTemp row, and a details window chosen by the
 * row's document kind.
 */
#include "Tfrmkhytk.h"
#include "ShowHeld.h"
#include "TextUtil.h"
#include "Tfrmkhytk_jbinfo.h"
#include "Tfrmkhytk_search.h"
#include "Tfrmkhytk_thinfo.h"
#include "Tfrmkhytk_tk.h"
#include "yldata.h"

Tfrmkhytk* frmkhytk = nullptr;

using C = TColumnEh;

Tfrmkhytk::Tfrmkhytk(QWidget* parent) : TAccountList(parent)
{
    ListDeclaration d;
    d.objectName = "frmkhytk";
    d.caption = QStringLiteral("客户应付款——我公司应该付给客户的相关款项");
    d.header = QStringLiteral("khyfk");
    d.key = QStringLiteral("djid");
    d.date = QStringLiteral("kdrq");
    d.modeColumn = QStringLiteral("fkfs");
    d.hint = QStringLiteral("双击未付款的单据所在行进行付款操作！\n\n单击右键，查看单据的详单！");
    d.columns = {C::Of("djlx", "单据类型", 66),
                 C::Of("djid", "单据编号", 130).footerText("单据合计："),
                 C::Of("kdrq", "开单日期", 80).footerCount(),
                 C::Of("kh", "客户名称", 150),
                 C::Of("fkfs", "付款方式", 60),
                 C::Of("yfje", "应付金额", 125).money().footerSum(),
                 C::Of("yf", "已付金额", 125).money().footerSum(),
                 C::Of("wfje", "未付金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 150)};
    // Payment lines join on djid. linesTotal names fkje, the money column the payment grid sums in
    // its footer.
    d.lines = QStringLiteral("khyfkinfo");
    d.lineKey = QStringLiteral("djid");
    d.linesTotal = QStringLiteral("fkje");
    d.linesHint.clear();
    d.lineColumns = {C::Of("fkid", "付款单号", 120).footerText("付款金额合计："),
                     C::Of("fkrq", "付款日期", 80),
                     C::Of("kh", "客户名称", 120),
                     C::Of("fkje", "付款金额", 100).money().footerSum(),
                     C::Of("jsr", "经手人", 80),
                     C::Of("czy", "操作员", 80),
                     C::Of("bz", "备注", 150),
                     C::Of("djid", "单据编号", 130)};
    d.settle = {"BtnFukuan", QStringLiteral("付款(&F)"), {}, QStringLiteral("cwgl_khyfk_fk")};
    d.nothingToSettle = QStringLiteral("表格内没有要付款的单据！");
    d.settledAlready = QStringLiteral("该笔单据已经付过款了！");
    d.details = {"TBtnTKInfo", QStringLiteral("明细详单(&I)"), {}, {}};
    d.detailsItemName = "SubMenu_ViewCh";
    d.detailsItemCaption = QStringLiteral("查看明细详单");
    d.nothingForDetails = QStringLiteral("表格内没有相关的单据，无法查看明细！");
    d.exportQuestion = QStringLiteral("确实要导出客户应付款数据到EXCEL文件吗？");
    d.nothingToExport = QStringLiteral("表格内没有要导出的客户应付款数据！");
    d.reportTemplate = QStringLiteral("khytk");
    d.nothingToPrint = QStringLiteral("没有要打印的客户应付款明细数据！");
    // The memos flagged true are the money columns yfje, yf and wfje.
    d.memos = {{QStringLiteral("Meo_kh"), QStringLiteral("kh")},
               {QStringLiteral("Meo_djlx"), QStringLiteral("djlx")},
               {QStringLiteral("Meo_djid"), QStringLiteral("djid")},
               {QStringLiteral("Meo_Bz"), QStringLiteral("bz")},
               {QStringLiteral("Meo_fkfs"), QStringLiteral("fkfs")},
               {QStringLiteral("Meo_yfje"), QStringLiteral("yfje"), true},
               {QStringLiteral("Meo_yf"), QStringLiteral("yf"), true},
               {QStringLiteral("Meo_wfje"), QStringLiteral("wfje"), true}};
    declareList(d);
}

void Tfrmkhytk::OpenSearch()
{
    ShowHeld<Tfrmkhytk_search>(frmkhytk_search, this);
}

void Tfrmkhytk::OpenSettlement()
{
    // Shows the held frmkhytk_tk dialog on the current DM->AQRTemp row; the callback it is given
    // calls ReloadCurrent on this list.
    OpenSettlementDialog(frmkhytk_tk, false, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmkhytk::OpenDetails()
{
    // The kind of document decides the window; a row of any other kind opens none.
    const QString kind = TrimBlanks(DM->AQRTemp->FieldByName(QStringLiteral("djlx")).toString());
    // The kind comes from djlx after TrimBlanks. 退货单 shows the held return window, and any kind
    // other than the three handled here opens nothing.
    if (kind == QStringLiteral("退货单")) {
        ShowHeld<Tfrmkhytk_thinfo>(frmkhytk_thinfo, this);
    } else if (kind == QStringLiteral("价保单") || kind == QStringLiteral("返利单")) {
        // Price protection and rebate share Tfrmkhytk_jbinfo, built anew for each opening. Its
        // title must be set before exec() because CurrentSource compares windowTitle() with
        // ProtectionCaption. So 价保单 reads khjbinfo, and 返利单, whose caption differs, reads
        // khflinfo. The window is deleted once exec() returns, and the global is cleared.
        frmkhytk_jbinfo = new Tfrmkhytk_jbinfo(this);
        frmkhytk_jbinfo->setWindowTitle(kind == QStringLiteral("价保单") ? Tfrmkhytk_jbinfo::ProtectionCaption
                                                                        : QStringLiteral("客户应付款单据_返利明细详单"));
        frmkhytk_jbinfo->exec();
        delete frmkhytk_jbinfo;
        frmkhytk_jbinfo = nullptr;
    }
}
