#include "RebateGlobals.h"
#include "share.h"

namespace RebateGlobals {
using K = RebateDocumentKind;

QString& Partner(RebateDocumentKind kind)
{
    switch (kind) {
    case K::SupplierProtection: return ProtectionSupplier;
    case K::CustomerProtection: return ProtectionCustomer;
    case K::SupplierRebate: return RebateSupplier;
    case K::CustomerRebate: break;
    }
    return RebateCustomer;
}

QString& Number(RebateDocumentKind kind)
{
    return RebateDocumentSave::IsProtection(kind) ? ProtectionNumber : RebateNumber;
}

bool& LineFromPick(RebateDocumentKind kind)
{
    switch (kind) {
    case K::SupplierProtection: return SupplierProtectionLineFromPick;
    case K::CustomerProtection: return CustomerProtectionLineFromPick;
    case K::SupplierRebate: return SupplierRebateLineFromPick;
    case K::CustomerRebate: break;
    }
    return CustomerRebateLineFromPick;
}

bool& LineFromDocument(RebateDocumentKind kind)
{
    switch (kind) {
    case K::SupplierProtection: return SupplierProtectionLineFromDocument;
    case K::CustomerProtection: return CustomerProtectionLineFromDocument;
    case K::SupplierRebate: return SupplierRebateLineFromDocument;
    case K::CustomerRebate: break;
    }
    return CustomerRebateLineFromDocument;
}
}
