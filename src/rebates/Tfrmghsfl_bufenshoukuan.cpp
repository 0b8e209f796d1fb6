/*
 * Supplier-rebate partial-refund dialog: RebatePartialDialog gets the kind, number, total and
 * current amount, and the two fields alias its due and outstanding labels.
 */
#include "Tfrmghsfl_bufenshoukuan.h"

Tfrmghsfl_bufenshoukuan* frmghsfl_bufenshoukuan = nullptr;

Tfrmghsfl_bufenshoukuan::Tfrmghsfl_bufenshoukuan(const QString& number, Money total, Money current, QWidget* parent)
    : RebatePartialDialog(RebateDocumentKind::SupplierRebate, "frmghsfl_bufenshoukuan", number, total, current, parent)
{
    Lblyingtui = DueLabel;
    Lblweitui = OutstandingLabel;
}
