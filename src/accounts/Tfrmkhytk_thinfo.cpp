/*
 * Declares the goods lines of the sales return behind a customer payable, read from xsthinfo with
 * the fields tsid and tsrq, and builds the window from that Declaration. The rows show their
 * serials, and the window carries its own messages for an empty export or print.
 */
#include "Tfrmkhytk_thinfo.h"

Tfrmkhytk_thinfo* frmkhytk_thinfo = nullptr;

using C = TColumnEh;

Tfrmkhytk_thinfo::Tfrmkhytk_thinfo(QWidget* parent) : TAccountDetailWindow(parent)
{
    Declaration d;
    d.objectName = "frmkhytk_thinfo";
    d.caption = QStringLiteral("客户应退款单据_销售退货明细详单");
    d.source = {QStringLiteral("xsthinfo"), QStringLiteral("tsid"), QStringLiteral("tsrq"), QStringLiteral("*"),
                QStringLiteral("确实要导出销售退货明细数据到EXCEL文件吗？"), QStringLiteral("销售退货明细信息")};
    d.listKey = QStringLiteral("djid");
    // Footer row: a label under the return number, a count under the customer, and sums under
    // quantity and total amount. Unit price and total are money columns; quantity is a plain
    // number.
    d.columns = {C::Of("tsid", "销售退货单号", 120).footerText("商品合计："),
                 C::Of("kh", "退货客户", 120).footerCount(),
                 C::Of("spmc", "商品名称", 120),
                 C::Of("xhgg", "型号规格", 80),
                 C::Of("ys", "颜色", 56),
                 C::Of("dw", "单位", 46),
                 C::Of("dj", "单价", 80).money(),
                 C::Of("sl", "数量", 46).number().footerSum(),
                 C::Of("zje", "总金额", 90).money().footerSum(),
                 C::Of("cd", "产地", 66),
                 C::Of("shck", "收货仓库", 90),
                 C::Of("thjsr", "经手人", 80),
                 C::Of("czy", "操作员", 80)};
    d.serials = true;
    d.nothingToExport = QStringLiteral("表格内没有要导出的销售退货明细数据！");
    d.nothingToPrint = QStringLiteral("没有要打印的销售商品退货明细数据！");
    declare(d);
}
