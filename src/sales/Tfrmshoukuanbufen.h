#pragma once
// 销售出库--收取客户部分销售款: the partial-amount dialog of the sales window, in
// the words of money received.
#include "TPartialAmountDialog.h"

class Tfrmshoukuanbufen : public TPartialAmountDialog {
    Q_OBJECT
public:
    Tfrmshoukuanbufen(const QString& number, Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblyingshou;     // due
    QLabel* Lblweishou;      // outstanding
    QPushButton* Btnok;
    QPushButton* Btnclose;

    void BtnokClick() { OkClick(); }
};

extern Tfrmshoukuanbufen* frmshoukuanbufen;
