/*
 * Builds the partial refund dialog of a sales return on the shared partial-amount dialog, with its
 * own caption and wording. It exposes the base labels and buttons under their form names.
 */
#include "Tfrmxsthbufentuikuan.h"

Tfrmxsthbufentuikuan* frmxsthbufentuikuan = nullptr;

Tfrmxsthbufentuikuan::Tfrmxsthbufentuikuan(const QString& number, Money total, Money current, QWidget* parent)
    : TPartialAmountDialog({"frmxsthbufentuikuan", QStringLiteral("销售退货--支付部分退货款"), QStringLiteral("退售单号："),
                            QStringLiteral("付"), "Lblyingfu", "Lblweifu", "Btnok", "Btnclose"},
                           number, total, current, parent),
      Lblyingfu(DueLabel), Lblweifu(OutstandingLabel), Btnok(OkButton), Btnclose(ExitButton)
{
}
