/*
 * Sets up the partial-amount dialog for a supplier's refund on a purchase return, with
 * return-number caption and 退 wording, naming its labels and buttons.
 */
#include "Tfrmtuikuanbufen.h"

Tfrmtuikuanbufen* frmtuikuanbufen = nullptr;

Tfrmtuikuanbufen::Tfrmtuikuanbufen(const QString& number, Money total, Money current, QWidget* parent)
    : TPartialAmountDialog({"frmtuikuanbufen", QStringLiteral("采购退货--供货商部分退款"), QStringLiteral("退货单号："),
                            QStringLiteral("退"), "Lblyingtui", "Lblweitui", "Btnok", "Btnclose"},
                           number, total, current, parent),
      Lblyingtui(DueLabel), Lblweitui(OutstandingLabel), Btnok(OkButton), Btnclose(ExitButton)
{
}
