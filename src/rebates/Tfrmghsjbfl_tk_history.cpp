/*
 * Refund history window for supplier price protections and rebates: TMoneyHistoryWindow is given
 * the caption, columns, export question and print title declared here.
 */
#include "Tfrmghsjbfl_tk_history.h"

Tfrmghsjbfl_tk_history* frmghsjbfl_tk_history = nullptr;

using C = TColumnEh;

Tfrmghsjbfl_tk_history::Tfrmghsjbfl_tk_history(QWidget* parent) : TMoneyHistoryWindow(parent)
{
    Declaration d;
    d.objectName = "frmghsjbfl_tk_history";
    d.caption = QStringLiteral("供货商价保、返利退款记录");
    // Footers show a label, a count of refunds under the date and the sum of 退款金额; for example,
    // refunds of 30 and 70 total 100.
    d.columns = {C::Of("tkid", "退款单号", 130).footerText("退款单合计："),
                 C::Of("tkrq", "退款日期", 80).footerCount(),
                 C::Of("ghs", "供货商名称", 160),
                 C::Of("tkje", "退款金额", 100).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 140),
                 C::Of("djid", "单据编号", 130)};
    d.exportQuestion = QStringLiteral("确实要导出供货商价保、返利退款数据到EXCEL文件吗？");
    d.printTitle = QStringLiteral("供货商价保、返利退款记录");
    declare(d);
}
