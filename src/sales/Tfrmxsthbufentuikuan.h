#pragma once
// 销售退货--支付部分退货款: the partial-amount dialog of the sales-return window,
// in the words of money paid to the customer.
#include "TPartialAmountDialog.h"

class Tfrmxsthbufentuikuan : public TPartialAmountDialog {
    Q_OBJECT
public:
    Tfrmxsthbufentuikuan(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingfu;       // due
    QLabel* Lblweifu;        // outstanding
    QPushButton* Btnok;
    QPushButton* Btnclose;

    void BtnokClick() { OkClick(); }
};

extern Tfrmxsthbufentuikuan* frmxsthbufentuikuan;
