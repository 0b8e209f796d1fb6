/*
 * Configures the shared partial-amount dialog for money received on a sale, with these object
 * names and captions, and binds its four named members to the base's widgets.
 */
#include "Tfrmshoukuanbufen.h"

Tfrmshoukuanbufen* frmshoukuanbufen = nullptr;

Tfrmshoukuanbufen::Tfrmshoukuanbufen(const QString& number, Money total, Money current, QWidget* parent)
    : TPartialAmountDialog({"frmshoukuanbufen", QStringLiteral("销售出库--收取客户部分销售款"), QStringLiteral("销售单号："),
                            QStringLiteral("收"), "Lblyingshou", "Lblweishou", "Btnok", "Btnclose"},
                           number, total, current, parent),
      Lblyingshou(DueLabel), Lblweishou(OutstandingLabel), Btnok(OkButton), Btnclose(ExitButton)
{
}
