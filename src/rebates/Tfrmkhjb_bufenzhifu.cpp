/*
 * Customer price-protection partial-payment dialog: RebatePartialDialog gets the kind, number,
 * total and current amount, and the two fields alias its due and outstanding labels.
 */
#include "Tfrmkhjb_bufenzhifu.h"

Tfrmkhjb_bufenzhifu* frmkhjb_bufenzhifu = nullptr;

Tfrmkhjb_bufenzhifu::Tfrmkhjb_bufenzhifu(const QString& number, Money total, Money current, QWidget* parent)
    : RebatePartialDialog(RebateDocumentKind::CustomerProtection, "frmkhjb_bufenzhifu", number, total, current, parent)
{
    Lblyingfu = DueLabel;
    Lblweifu = OutstandingLabel;
}
