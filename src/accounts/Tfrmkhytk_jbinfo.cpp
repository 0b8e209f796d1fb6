/*
 * Defines the customer price protection and rebate detail window. The constructor declares the
 * size, list key, columns and messages but sets no source. CurrentSource() picks the table from
 * the window title the opener sets.
 */
#include "Tfrmkhytk_jbinfo.h"

Tfrmkhytk_jbinfo* frmkhytk_jbinfo = nullptr;

const QString Tfrmkhytk_jbinfo::ProtectionCaption = QStringLiteral("客户应付款单据_价保明细详单");

using C = TColumnEh;

Tfrmkhytk_jbinfo::Tfrmkhytk_jbinfo(QWidget* parent) : TAccountDetailWindow(parent)
{
    Declaration d;
    d.objectName = "frmkhytk_jbinfo";
    d.size = {696, 413};
    d.listKey = QStringLiteral("djid");
    d.columns = {C::Of("djid", "单据单号", 130).footerText("商品合计："),
                 C::Of("kdrq", "开单日期", 80).footerCount(),
                 C::Of("khmc", "客户名称", 120),
                 C::Of("spmc", "商品名称", 120),
                 C::Of("xhgg", "型号规格", 80),
                 C::Of("ys", "颜色", 56),
                 C::Of("dw", "单位", 46),
                 C::Of("dj", "单价", 80).money(),
                 C::Of("sl", "数量", 46).number().footerSum(),
                 C::Of("zje", "总金额", 90).money().footerSum(),
                 C::Of("jsr", "经手人", 80),
                 C::Of("czy", "操作员", 80)};
    d.nothingToExport = QStringLiteral("表格内没有要导出的数据！");
    d.nothingToPrint = QStringLiteral("表格内没有要打印的数据！");
    declare(d);
}

TAccountDetailWindow::Source Tfrmkhytk_jbinfo::CurrentSource() const
{
    // An exact match with ProtectionCaption selects khjbinfo and renames its djc column to dj, so
    // the 单价 column shows it. Any other title, the rebate caption included, selects khflinfo with
    // its own dj. Both read the same twelve columns the grid declares.
    if (windowTitle() == ProtectionCaption)
        return {QStringLiteral("khjbinfo"), QStringLiteral("djid"), QStringLiteral("kdrq"),
                QStringLiteral("djid,kdrq,khmc,spmc,xhgg,ys,dw,djc as dj,sl,zje,jsr,czy"),
                QStringLiteral("确实要导出客户价保明细数据到EXCEL文件吗？"), QStringLiteral("客户价保明细数据")};
    return {QStringLiteral("khflinfo"), QStringLiteral("djid"), QStringLiteral("kdrq"),
            QStringLiteral("djid,kdrq,khmc,spmc,xhgg,ys,dw,dj,sl,zje,jsr,czy"),
            QStringLiteral("确实要导出客户返利明细数据到EXCEL文件吗？"), QStringLiteral("客户返利明细数据")};
}
