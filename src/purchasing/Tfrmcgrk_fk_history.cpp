/*
 * Lists supplier payments with a footer total of the amounts, declared to the TMoneyHistoryWindow
 * base.
 */
#include "Tfrmcgrk_fk_history.h"

Tfrmcgrk_fk_history* frmcgrk_fk_history = nullptr;

using C = TColumnEh;

Tfrmcgrk_fk_history::Tfrmcgrk_fk_history(QWidget* parent) : TMoneyHistoryWindow(parent)
{
    Declaration d;
    d.objectName = "frmcgrk_fk_history";
    d.caption = QStringLiteral("向供货商付款记录");
    // The label text sits in the first column's footer, and fkje carries the money sum.
    d.columns = {C::Of("fkid", "付款单号", 130).footerText("付款金额合计："),
                 C::Of("fkrq", "付款日期", 80),
                 C::Of("ghs", "供货商名称", 160),
                 C::Of("fkje", "付款金额", 100).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 140),
                 C::Of("rkid", "入库单号", 130)};
    d.exportQuestion = QStringLiteral("确实要导出供货商付款数据到EXCEL文件吗？");
    d.printTitle = QStringLiteral("向供货商付款记录");
    declare(d);
}
