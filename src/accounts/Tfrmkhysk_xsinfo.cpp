/*
 * Declares the detail window for a sale on the customer receivables list. It sets the goods lines
 * from xsinfo keyed by xsid and dated by xsrq, the grid columns with their footers, serials, and
 * the messages for nothing to export or print, then calls declare().
 */
#include "Tfrmkhysk_xsinfo.h"

Tfrmkhysk_xsinfo* frmkhysk_xsinfo = nullptr;

using C = TColumnEh;

Tfrmkhysk_xsinfo::Tfrmkhysk_xsinfo(QWidget* parent) : TAccountDetailWindow(parent)
{
    Declaration d;
    d.objectName = "frmkhysk_xsinfo";
    d.caption = QStringLiteral("客户应收款单据_销售出库明细详单");
    // Unlike the supplier return window, this one fixes its size at 696 by 431. listKey xsid
    // matches both the list's key and the source's key.
    d.size = {696, 431};
    d.source = {QStringLiteral("xsinfo"), QStringLiteral("xsid"), QStringLiteral("xsrq"), QStringLiteral("*"),
                QStringLiteral("确实要导出商品销售明细数据到EXCEL文件吗？"), QStringLiteral("销售出库明细信息")};
    d.listKey = QStringLiteral("xsid");
    d.columns = {C::Of("xsid", "销售单号", 120).footerText("商品合计："),
                 C::Of("kh", "客户名称", 120).footerCount(),
                 C::Of("spmc", "商品名称", 120),
                 C::Of("xhgg", "型号规格", 80),
                 C::Of("ys", "颜色", 56),
                 C::Of("dw", "单位", 46),
                 C::Of("dj", "单价", 80).money(),
                 C::Of("sl", "数量", 46).number().footerSum(),
                 C::Of("zje", "总金额", 90).money().footerSum(),
                 C::Of("cd", "产地", 66),
                 C::Of("chck", "出货仓库", 90),
                 C::Of("jsr", "经手人", 80),
                 C::Of("czy", "操作员", 80)};
    d.serials = true;
    d.nothingToExport = QStringLiteral("表格内没有要导出的销售明细数据！");
    d.nothingToPrint = QStringLiteral("没有要打印的商品销售明细数据！");
    declare(d);
}
