/*
 * Sets up the partial-amount dialog for paying a supplier part of a stock-in, with a caller-given
 * caption and 付 wording, naming its labels and buttons.
 */
#include "Tfrmzhifubufen.h"

Tfrmzhifubufen* frmzhifubufen = nullptr;

Tfrmzhifubufen::Tfrmzhifubufen(const QString& caption, const QString& number, Money total, Money current,
                               QWidget* parent)
    : TPartialAmountDialog({"frmzhifubufen", caption, QStringLiteral("单据编号："), QStringLiteral("付"), "Lblyingfu",
                            "Lblweifu", "BtnOK", "BtnExit"},
                           number, total, current, parent),
      Lblyingfu(DueLabel), Lblweifu(OutstandingLabel), BtnOK(OkButton), BtnExit(ExitButton)
{
}
