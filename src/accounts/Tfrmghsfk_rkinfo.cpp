#include "Tfrmghsfk_rkinfo.h"

Tfrmghsfk_rkinfo* frmghsfk_rkinfo = nullptr;

using C = TColumnEh;

Tfrmghsfk_rkinfo::Tfrmghsfk_rkinfo(QWidget* parent) : TAccountDetailWindow(parent)
{
    Declaration d;
    d.objectName = "frmghsfk_rkinfo";
    d.caption = QStringLiteral("供货商应付款单据_采购入库明细详单");
    d.size = {696, 443};
    d.source = {QStringLiteral("rkinfo"), QStringLiteral("rkid"), QStringLiteral("rkrq"), QStringLiteral("*"),
                QStringLiteral("确实要导出采购商品入库明细数据到EXCEL文件吗？"), QStringLiteral("采购入库明细信息")};
    d.listKey = QStringLiteral("rkid");
    d.columns = {C::Of("rkid", "入库单号", 120).footerText("商品合计："),
                 C::Of("ghs", "供货商", 120).footerCount(),
                 C::Of("spmc", "商品名称", 120),
                 C::Of("xhgg", "型号规格", 80),
                 C::Of("ys", "颜色", 56),
                 C::Of("dw", "单位", 46),
                 C::Of("jhj", "进货价", 80).money(),
                 C::Of("sl", "数量", 46).number().footerSum(),
                 C::Of("zje", "总金额", 90).money().footerSum(),
                 C::Of("cd", "产地", 66),
                 C::Of("ck", "收货仓库", 90),
                 C::Of("jsr", "经手人", 80),
                 C::Of("czy", "操作员", 80)};
    d.serials = true;
    d.nothingToExport = QStringLiteral("表格内没有要导出的入库明细数据！");
    d.nothingToPrint = QStringLiteral("没有要打印的采购商品入库明细数据！");
    declare(d);
}
