/*
 * Lists the payments made to customers for sales returns in a money history grid: payment number,
 * date, customer, amount, staff member, operator, note and document number. The amounts are summed
 * at the foot, and the grid can be exported and printed under its own title.
 */
#include "Tfrmxsth_fk_history.h"

Tfrmxsth_fk_history* frmxsth_fk_history = nullptr;

using C = TColumnEh;

Tfrmxsth_fk_history::Tfrmxsth_fk_history(QWidget* parent) : TMoneyHistoryWindow(parent)
{
    Declaration d;
    d.objectName = "frmxsth_fk_history";
    d.caption = QStringLiteral("向客户付款记录");
    d.columns = {C::Of("fkid", "付款单号", 130).footerText("付款金额合计："),
                 C::Of("fkrq", "付款日期", 80),
                 C::Of("kh", "客户名称", 160),
                 C::Of("fkje", "付款金额", 100).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 140),
                 C::Of("djid", "单据编号", 130)};
    d.exportQuestion = QStringLiteral("确实要导出向客户付款的数据记录到EXCEL文件吗？");
    d.printTitle = QStringLiteral("向客户付款记录");
    declare(d);
}
