#pragma once
// The program-wide values a price-protection or rebate window hands to its
// dialogs, by document kind: the partner (ProtectionSupplier, ProtectionCustomer,
// RebateSupplier, RebateCustomer), the document number (ProtectionNumber for
// both price protections, RebateNumber for both rebates) and the line dialog's
// mode (the …LineFromPick and …LineFromDocument pair of the kind; neither: a
// chosen line of the selection dialog is edited).
#include "RebateDocumentSave.h"
#include <QString>

namespace RebateGlobals {
QString& Partner(RebateDocumentKind kind);
QString& Number(RebateDocumentKind kind);
bool& LineFromPick(RebateDocumentKind kind);
bool& LineFromDocument(RebateDocumentKind kind);
}
