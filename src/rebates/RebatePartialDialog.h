#pragma once
// The partial refund (供货商价保--部分退款, 供货商返利--部分退款) or partial payment
// (客户价保--部分支付, 客户返利--部分支付) of a price-protection or rebate document
// being entered, on the partial-amount dialog: the amount settled now against the
// document's total. The document window reads Confirmed and Amount after it closes.
#include "RebateDocumentSave.h"
#include "TPartialAmountDialog.h"

class RebatePartialDialog : public TPartialAmountDialog {
    Q_OBJECT
public:
    QPushButton* Btnok;
    QPushButton* Btnclose;

    void BtnokClick() { OkClick(); }

protected:
    RebatePartialDialog(RebateDocumentKind kind, const char* objectName, const QString& number, Money total,
                        Money current, QWidget* parent);
};
