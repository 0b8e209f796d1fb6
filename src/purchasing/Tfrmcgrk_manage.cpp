/*
 * The manager of saved purchase stock-ins. It starts from the declaration of the stock-in frame
 * and adds the document and line columns, the pay, history, delete, print and export actions with
 * their rights and messages, then hands all of it to the TDocumentManager base. The three
 * overrides open the search dialog, the supplier payment dialog and the payment history, the last
 * two against what the manager is standing on.
 */
#include "Tfrmcgrk_manage.h"
#include "ShowHeld.h"
#include "StockInSave.h"
#include "Tfrmcgrk_fk_history.h"
#include "Tfrmcgrk_manage_search.h"
#include "Tfrmghsyfk_fk.h"
#include "yldata.h"

Tfrmcgrk_manage* frmcgrk_manage = nullptr;

using C = TColumnEh;

Tfrmcgrk_manage::Tfrmcgrk_manage(QWidget* parent) : TDocumentManager(parent)
{
    // Starting from the frame keeps the manager on the same tables as the stock-in save.
    Declaration d = Declaration::Of(StockInSave::Frame());
    d.objectName = "frmcgrk_manage";
    d.caption = QStringLiteral("采购入库单管理");
    d.hint = QStringLiteral("双击未付款的入库单所在行进行付款操作！");
    // The footers count documents by date and sum the amounts due, paid and outstanding.
    d.columns = {C::Of("rkid", "入库单号", 130).footerText("单据合计："),
                 C::Of("rkrq", "入库日期", 80).footerCount(),
                 C::Of("ghs", "供货商", 200),
                 C::Of("fkfs", "付款方式", 60),
                 C::Of("shck", "收货仓库", 110),
                 C::Of("yfje", "应付金额", 125).money().footerSum(),
                 C::Of("yf", "已付金额", 125).money().footerSum(),
                 C::Of("wfje", "未付金额", 125).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 160)};
    d.lineColumns = {C::Of("rkid", "入库单号", 130).footerText("商品合计："),
                     C::Of("spmc", "商品名称", 200).footerCount(),
                     C::Of("xhgg", "型号规格", 110),
                     C::Of("ys", "颜色", 60),
                     C::Of("dw", "单位", 40),
                     C::Of("jhj", "进货价", 90).money(),
                     C::Of("sl", "数量", 60).number().footerSum(),
                     C::Of("zje", "总金额", 110).money().footerSum(),
                     C::Of("cd", "产地", 70)};
    // Paying needs the cgtl_cgrkmanage_fukuan right; deleting needs cgtl_cgrkmanage_delete.
    d.settle = {"TBtnFukuan", QStringLiteral("付款(&F)"), QStringLiteral("给供货商付款"),
                QStringLiteral("cgtl_cgrkmanage_fukuan")};
    d.nothingToSettle = QStringLiteral("表格内没有要付款的入库单数据！");
    d.settledAlready = QStringLiteral("该笔入库单已经付过款了！");
    d.history = {"TBtnFukuan_history", QStringLiteral("付款记录(&I)"),
                 QStringLiteral("查看当前选中入库单的付款历史记录"), {}};
    d.nothingForHistory = QStringLiteral("没有采购入库单据！");
    d.remove = {"TBtnDelete", QStringLiteral("删除单据(&D)"), QStringLiteral("删除当前选中的入库单据！"),
                QStringLiteral("cgtl_cgrkmanage_delete")};
    d.nothingToDelete = QStringLiteral("没有要删除的入库单据！");
    d.deleteQuestion = QStringLiteral("如删除本入库单，将会一并删除与本单据相关联的付款记录，\n\n确实要删除入库单【");
    d.exportQuestion = QStringLiteral("确实要导出采购入库单数据到EXCEL文件吗？");
    d.reportTemplate = QStringLiteral("cgrk");
    d.listTemplate = QStringLiteral("cgrk_manage");
    d.listCountMemo = QStringLiteral("Meo_hj");
    d.printOneName = "cgrkmanage_print";
    d.printOneCaption = QStringLiteral("打印单个入库单");
    d.printAllName = "cgrkmanage_printall";
    d.printAllCaption = QStringLiteral("打印所有入库单");
    d.nothingToPrint = QStringLiteral("表格内没有要打印的入库单数据！");
    declare(d);
}

void Tfrmcgrk_manage::OpenSearch()
{
    ShowHeld<Tfrmcgrk_manage_search>(frmcgrk_manage_search, this);
}

void Tfrmcgrk_manage::OpenSettlement()
{
    // Opened on DM->AQRTemp; after the payment dialog the current document is reloaded so its paid
    // and outstanding amounts show the payment.
    OpenSettlementDialog(frmghsyfk_fk, true, DM->AQRTemp, [this] { ReloadCurrent(); });
}

void Tfrmcgrk_manage::OpenHistory()
{
    ShowHeld<Tfrmcgrk_fk_history>(frmcgrk_fk_history, this);
}
