#pragma once
// The program-wide values a price-protection or rebate window hands to its
// dialogs, by document kind: the partner (ProtectionSupplier, ProtectionCustomer,
// RebateSupplier, RebateCustomer) and the document number (ProtectionNumber for
// both price protections, RebateNumber for both rebates).
#include "RebateDocumentSave.h"
#include <QString>

namespace RebateGlobals {
QString& Partner(RebateDocumentKind kind);
QString& Number(RebateDocumentKind kind);
}
