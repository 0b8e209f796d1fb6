/*
 * Declares the customer price-protection and rebate payment history. Its caption, columns, export
 * question and print title go to the shared money-history base in one declaration.
 */
#include "Tfrmkhjbfl_fk_history.h"

Tfrmkhjbfl_fk_history* frmkhjbfl_fk_history = nullptr;

using C = TColumnEh;

Tfrmkhjbfl_fk_history::Tfrmkhjbfl_fk_history(QWidget* parent) : TMoneyHistoryWindow(parent)
{
    Declaration d;
    d.objectName = "frmkhjbfl_fk_history";
    d.caption = QStringLiteral("客户价保、返利付款记录");
    // The footer shows a caption under the payment number, a row count under the date and the sum
    // of the payment amounts.
    d.columns = {C::Of("fkid", "付款单号", 130).footerText("付款单合计："),
                 C::Of("fkrq", "付款日期", 80).footerCount(),
                 C::Of("kh", "客户名称", 160),
                 C::Of("fkje", "付款金额", 100).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 140),
                 C::Of("djid", "单据编号", 130)};
    d.exportQuestion = QStringLiteral("确实要导出客户价保、返利付款数据到EXCEL文件吗？");
    d.printTitle = QStringLiteral("客户价保、返利付款记录");
    declare(d);
}
