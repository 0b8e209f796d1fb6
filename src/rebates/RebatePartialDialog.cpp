/*
 * Builds the declaration for the partial-amount dialog from the kind. The caption follows the
 * kind, the number label depends on protection versus rebate, and the 退/付 verb and amount-label
 * names depend on the side. The constructor then exposes the base's OK and exit buttons under the
 * form names Btnok and Btnclose.
 */
#include "RebatePartialDialog.h"

namespace {
QString captionOf(RebateDocumentKind kind)
{
    switch (kind) {
    case RebateDocumentKind::SupplierProtection: return QStringLiteral("供货商价保--部分退款");
    case RebateDocumentKind::CustomerProtection: return QStringLiteral("客户价保--部分支付");
    case RebateDocumentKind::SupplierRebate: return QStringLiteral("供货商返利--部分退款");
    // CustomerRebate leaves the switch and takes the caption after it.
    case RebateDocumentKind::CustomerRebate: break;
    }
    return QStringLiteral("客户返利--部分支付");
}

TPartialAmountDialog::Declaration declarationOf(RebateDocumentKind kind, const char* objectName)
{
    const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
    return {objectName,
            captionOf(kind),
            RebateDocumentSave::IsProtection(kind) ? QStringLiteral("价保单号：") : QStringLiteral("返利单号："),
            supplier ? QStringLiteral("退") : QStringLiteral("付"),
            supplier ? "Lblyingtui" : "Lblyingfu",
            supplier ? "Lblweitui" : "Lblweifu",
            "Btnok",
            "Btnclose"};
}
}

RebatePartialDialog::RebatePartialDialog(RebateDocumentKind kind, const char* objectName, const QString& number,
                                         Money total, Money current, QWidget* parent)
    : TPartialAmountDialog(declarationOf(kind, objectName), number, total, current, parent), Btnok(OkButton),
      Btnclose(ExitButton)
{
}
