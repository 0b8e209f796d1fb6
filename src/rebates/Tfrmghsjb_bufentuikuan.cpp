/*
 * Supplier price-protection partial-refund dialog: RebatePartialDialog gets the kind, number,
 * total and current amount, and the two fields alias its due and outstanding labels.
 */
#include "Tfrmghsjb_bufentuikuan.h"

Tfrmghsjb_bufentuikuan* frmghsjb_bufentuikuan = nullptr;

Tfrmghsjb_bufentuikuan::Tfrmghsjb_bufentuikuan(const QString& number, Money total, Money current, QWidget* parent)
    : RebatePartialDialog(RebateDocumentKind::SupplierProtection, "frmghsjb_bufentuikuan", number, total, current, parent)
{
    Lblyingtui = DueLabel;
    Lblweitui = OutstandingLabel;
}
