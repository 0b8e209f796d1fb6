/*
 * Declares the customer receipt history window on TMoneyHistoryWindow: its caption, eight grid
 * columns whose footer sums skje under a total label in the first column, and the question asked
 * before export and the title used for printing.
 */
#include "Tfrmxsck_sk_history.h"

Tfrmxsck_sk_history* frmxsck_sk_history = nullptr;

using C = TColumnEh;

Tfrmxsck_sk_history::Tfrmxsck_sk_history(QWidget* parent) : TMoneyHistoryWindow(parent)
{
    Declaration d;
    d.objectName = "frmxsck_sk_history";
    d.caption = QStringLiteral("向客户收款记录");
    d.columns = {C::Of("skid", "收款单号", 130).footerText("收款金额合计："),
                 C::Of("skrq", "收款日期", 80),
                 C::Of("kh", "客户名称", 160),
                 C::Of("skje", "收款金额", 100).money().footerSum(),
                 C::Of("jsr", "经手人", 70),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 140),
                 C::Of("xsid", "销售单号", 130)};
    d.exportQuestion = QStringLiteral("确实要导出向客户收款的数据记录到EXCEL文件吗？");
    d.printTitle = QStringLiteral("向客户收款记录");
    declare(d);
}
