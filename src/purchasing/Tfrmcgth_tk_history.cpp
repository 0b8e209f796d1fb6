/*
 * Declares the refund-history window of purchase returns on the shared money-history window: its
 * columns with a summed refund amount, the export question and the print title.
 */
#include "Tfrmcgth_tk_history.h"

Tfrmcgth_tk_history* frmcgth_tk_history = nullptr;

using C = TColumnEh;

Tfrmcgth_tk_history::Tfrmcgth_tk_history(QWidget* parent) : TMoneyHistoryWindow(parent)
{
    Declaration d;
    d.objectName = "frmcgth_tk_history";
    d.caption = QStringLiteral("供货商给我公司退款记录");
    // Only the refund amount column is summed; the first column carries its footer label.
    d.columns = {C::Of("tkid", "退款单号", 130).footerText("退款金额合计："),
                 C::Of("tkrq", "退款日期", 80),
                 C::Of("ghs", "供货商名称", 160),
                 C::Of("tkje", "退款金额", 100).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 140),
                 C::Of("djid", "单据编号", 130)};
    d.exportQuestion = QStringLiteral("确实要导出供货商给我公司退款数据到EXCEL文件吗？");
    d.printTitle = QStringLiteral("供货商向我公司退款记录");
    declare(d);
}
