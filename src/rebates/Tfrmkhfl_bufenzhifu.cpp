/*
 * Customer-rebate partial-payment dialog: RebatePartialDialog gets the kind, number, total and
 * current amount, and the two fields alias its due and outstanding labels.
 */
#include "Tfrmkhfl_bufenzhifu.h"

Tfrmkhfl_bufenzhifu* frmkhfl_bufenzhifu = nullptr;

Tfrmkhfl_bufenzhifu::Tfrmkhfl_bufenzhifu(const QString& number, Money total, Money current, QWidget* parent)
    : RebatePartialDialog(RebateDocumentKind::CustomerRebate, "frmkhfl_bufenzhifu", number, total, current, parent)
{
    Lblyingfu = DueLabel;
    Lblweifu = OutstandingLabel;
}
