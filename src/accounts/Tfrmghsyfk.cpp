#include "Tfrmghsyfk.h"
#include "ShowHeld.h"
#include "Tfrmghsfk_rkinfo.h"
#include "Tfrmghsyfk_fk.h"
#include "Tfrmghsyfk_search.h"
#include "yldata.h"

Tfrmghsyfk* frmghsyfk = nullptr;

using C = TColumnEh;

Tfrmghsyfk::Tfrmghsyfk(QWidget* parent) : TAccountList(parent)
{
    ListDeclaration d;
    d.objectName = "frmghsyfk";
    d.caption = QStringLiteral("供货商应付款——我公司应该付给供货商的款项");
    d.header = QStringLiteral("rkd");
    d.key = QStringLiteral("rkid");
    d.date = QStringLiteral("rkrq");
    d.modeColumn = QStringLiteral("fkfs");
    d.hint = QStringLiteral("双击未付款的入库单所在行进行付款操作！\n\n单击右键，查看进货商品详单！");
    d.columns = {C::Of("rkid", "入库单号", 120).footerText("单据合计："),
                 C::Of("rkrq", "入库日期", 80).footerCount(),
                 C::Of("ghs", "供货商名称", 150),
                 C::Of("fkfs", "付款方式", 60),
                 C::Of("shck", "收货仓库", 120),
                 C::Of("yfje", "应付金额", 125).money().footerSum(),
                 C::Of("yf", "已付金额", 125).money().footerSum(),
                 C::Of("wfje", "未付金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 150)};
    d.lines = QStringLiteral("ghsyfkinfo");
    d.lineKey = QStringLiteral("rkid");
    d.linesTotal = QStringLiteral("fkje");
    d.linesHint.clear();
    d.lineColumns = {C::Of("fkid", "付款单号", 120).footerText("付款金额合计："),
                     C::Of("fkrq", "付款日期", 80),
                     C::Of("ghs", "供货商名称", 120),
                     C::Of("fkje", "付款金额", 100).money().footerSum(),
                     C::Of("jsr", "经手人", 80),
                     C::Of("czy", "操作员", 80),
                     C::Of("bz", "备注", 150),
                     C::Of("rkid", "入库单号", 120)};
    d.settle = {"TBtnFukuan", QStringLiteral("付款(&F)"), {}, QStringLiteral("cwgl_ghsyfk_fk")};
    d.nothingToSettle = QStringLiteral("表格内没有要付款的入库单数据！");
    d.settledAlready = QStringLiteral("该笔入库单已经付过款了！");
    d.details = {"TBtnRkdinfo", QStringLiteral("进货详单(&I)"), {}, {}};
    d.detailsItemName = "SubMenu_ViewRKinfo";
    d.detailsItemCaption = QStringLiteral("查看进货商品详单");
    d.nothingForDetails = QStringLiteral("表格内没有相关的入库单数据，无法查看！");
    d.exportQuestion = QStringLiteral("确实要导出供货商应付款数据到EXCEL文件吗？");
    d.nothingToExport = QStringLiteral("表格内没有要导出的供货商应付款数据！");
    d.reportTemplate = QStringLiteral("ghsyfk");
    d.nothingToPrint = QStringLiteral("没有要打印的供货商应付款明细数据！");
    d.memos = {{QStringLiteral("Meo_Ghs"), QStringLiteral("ghs")},
               {QStringLiteral("Meo_Shck"), QStringLiteral("shck")},
               {QStringLiteral("Meo_Rkdh"), QStringLiteral("rkid")},
               {QStringLiteral("Meo_Bz"), QStringLiteral("bz")},
               {QStringLiteral("Meo_fkfs"), QStringLiteral("fkfs")},
               {QStringLiteral("Meo_yfje"), QStringLiteral("yfje"), true},
               {QStringLiteral("Meo_yf"), QStringLiteral("yf"), true},
               {QStringLiteral("Meo_wfje"), QStringLiteral("wfje"), true}};
    declareList(d);
}

void Tfrmghsyfk::OpenSearch()
{
    ShowHeld<Tfrmghsyfk_search>(frmghsyfk_search, this);
}

void Tfrmghsyfk::OpenSettlement()
{
    OpenSettlementDialog(frmghsyfk_fk, false, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmghsyfk::OpenDetails()
{
    ShowHeld<Tfrmghsfk_rkinfo>(frmghsfk_rkinfo, this);
}
