/*
 * Declares the detail window for a purchase return on the supplier refunds-due list. It sets the
 * goods lines from thinfo, their columns and footers, serials on, and the empty-export and
 * empty-print messages, all passed to declare().
 */
#include "Tfrmghsysk_thinfo.h"

Tfrmghsysk_thinfo* frmghsysk_thinfo = nullptr;

using C = TColumnEh;

Tfrmghsysk_thinfo::Tfrmghsysk_thinfo(QWidget* parent) : TAccountDetailWindow(parent)
{
    Declaration d;
    d.objectName = "frmghsysk_thinfo";
    d.caption = QStringLiteral("供货商应退款单据_采购退货明细详单");
    d.source = {QStringLiteral("thinfo"), QStringLiteral("thid"), QStringLiteral("thrq"), QStringLiteral("*"),
                QStringLiteral("确实要导出采购退货明细数据到EXCEL文件吗？"), QStringLiteral("采购退货明细信息")};
    // The source is keyed by thid, dated by thrq and selects every column. listKey names djid, the
    // refunds-due list's own key column.
    d.listKey = QStringLiteral("djid");
    d.columns = {C::Of("thid", "退货单号", 120).footerText("商品合计："),
                 C::Of("ghs", "供货商", 120).footerCount(),
                 C::Of("spmc", "商品名称", 120),
                 C::Of("xhgg", "型号规格", 80),
                 C::Of("ys", "颜色", 56),
                 C::Of("dw", "单位", 46),
                 C::Of("dj", "单价", 80).money(),
                 C::Of("sl", "数量", 46).number().footerSum(),
                 C::Of("zje", "总金额", 90).money().footerSum(),
                 C::Of("cd", "产地", 66),
                 C::Of("ck", "退货仓库", 90),
                 C::Of("jsr", "经手人", 80),
                 C::Of("czy", "操作员", 80)};
    d.serials = true;
    d.nothingToExport = QStringLiteral("表格内没有要导出的采购退货明细数据！");
    d.nothingToPrint = QStringLiteral("没有要打印的采购商品退货明细数据！");
    declare(d);
}
