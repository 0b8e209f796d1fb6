#include "RebatePartialDialog.h"
#include <QLabel>
#include <QPushButton>

namespace {
QString captionOf(RebateDocumentKind kind)
{
    switch (kind) {
    case RebateDocumentKind::SupplierProtection: return QStringLiteral("供货商价保--部分退款");
    case RebateDocumentKind::CustomerProtection: return QStringLiteral("客户价保--部分支付");
    case RebateDocumentKind::SupplierRebate: return QStringLiteral("供货商返利--部分退款");
    case RebateDocumentKind::CustomerRebate: break;
    }
    return QStringLiteral("客户返利--部分支付");
}
}

RebatePartialDialog::RebatePartialDialog(RebateDocumentKind kind, const char* objectName, const QString& number,
                                         Money total, Money current, QWidget* parent)
    : Tfrmzhifubufen(captionOf(kind),
                     RebateDocumentSave::IsProtection(kind) ? QStringLiteral("价保单号：") : QStringLiteral("返利单号："),
                     RebateDocumentSave::IsSupplierSide(kind) ? QStringLiteral("退") : QStringLiteral("付"), number,
                     total, current, parent),
      DueLabel(Lblyingfu), OutstandingLabel(Lblweifu), Btnok(BtnOK), Btnclose(BtnExit)
{
    setObjectName(QLatin1String(objectName));
    if (RebateDocumentSave::IsSupplierSide(kind)) {
        DueLabel->setObjectName(QStringLiteral("Lblyingtui"));
        OutstandingLabel->setObjectName(QStringLiteral("Lblweitui"));
    }
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnclose->setObjectName(QStringLiteral("Btnclose"));
}
