#pragma once
// 采购退货--供货商部分退款: the partial-payment dialog with the words of money
// coming back. The purchase-return window reads Confirmed and Amount after it
// closes: the whole total settles in full ("现付"), less stays on account ("挂帐").
#include "Tfrmzhifubufen.h"

class Tfrmtuikuanbufen : public Tfrmzhifubufen {
    Q_OBJECT
public:
    Tfrmtuikuanbufen(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingtui;      // due
    QLabel* Lblweitui;       // outstanding
    QPushButton* Btnok;
    QPushButton* Btnclose;

    void BtnokClick() { BtnOKClick(); }
};

extern Tfrmtuikuanbufen* frmtuikuanbufen;
