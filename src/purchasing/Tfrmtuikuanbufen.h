#pragma once
// 采购退货--供货商部分退款: the partial-amount dialog of the purchase-return window,
// in the words of money coming back.
#include "TPartialAmountDialog.h"

class Tfrmtuikuanbufen : public TPartialAmountDialog {
    Q_OBJECT
public:
    Tfrmtuikuanbufen(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingtui;      // due
    QLabel* Lblweitui;       // outstanding
    QPushButton* Btnok;
    QPushButton* Btnclose;

    void BtnokClick() { OkClick(); }
};

extern Tfrmtuikuanbufen* frmtuikuanbufen;
