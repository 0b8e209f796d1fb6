/*
 * Maps a document kind to the program-wide variable a window hands to its dialogs: each kind has
 * its own partner, while the number is shared per protection or rebate pair.
 */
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

}
