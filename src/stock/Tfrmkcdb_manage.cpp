/*
 * Declares the transfer manager to the document-manager base: the head columns of saved transfers,
 * the fields and columns of their lines, and the prompts, all under TransferSave's frame. The
 * search dialog is reached through ShowHeld.
 */
#include "Tfrmkcdb_manage.h"
#include "ShowHeld.h"
#include "Tfrmkcdb_manage_search.h"
#include "TransferSave.h"

Tfrmkcdb_manage* frmkcdb_manage = nullptr;

using C = TColumnEh;

Tfrmkcdb_manage::Tfrmkcdb_manage(QWidget* parent) : TDocumentManager(parent)
{
    Declaration d = Declaration::Of(TransferSave::Frame());
    d.objectName = "frmkcdb_manage";
    d.caption = QStringLiteral("库存调拨单管理");
    // The number column's footer holds a caption, and the date column's footer counts the
    // transfers listed.
    d.columns = {C::Of("dbid", "调拨单号", 130).footerText("单据合计："),
                 C::Of("dbrq", "调拨日期", 80).footerCount(),
                 C::Of("dcck", "调出仓库", 170),
                 C::Of("drck", "调入仓库", 170),
                 C::Of("jsr", "经手人", 80),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 220)};
    // ch, the serials, is fetched although no line column shows it. The lines hint offers the
    // serials on double-click.
    d.lineFields = QStringLiteral("dbid, spmc, xhgg, ys, dw, cd, sl, ch");
    d.lineColumns = {C::Of("dbid", "调拨单号", 130).footerText("商品合计："),
                     C::Of("spmc", "商品名称", 300).footerCount(),
                     C::Of("xhgg", "型号规格", 130),
                     C::Of("ys", "颜色", 60),
                     C::Of("dw", "单位", 40),
                     C::Of("cd", "产地", 70),
                     C::Of("sl", "数量", 60).number().footerSum()};
    d.linesHint = QStringLiteral("双击商品查看串号");
    d.exportQuestion = QStringLiteral("确实要导出库存调拨单数据到EXCEL文件吗？");
    d.nothingToExport = QStringLiteral("表格内没有要导出的库存调拨数据！");
    d.nothingToPrint = QStringLiteral("没有要打印的调拨数据！");
    declare(d);
}

void Tfrmkcdb_manage::OpenSearch()
{
    // The search dialog is kept in frmkcdb_manage_search and is given this manager to search in.
    ShowHeld<Tfrmkcdb_manage_search>(frmkcdb_manage_search, this);
}
