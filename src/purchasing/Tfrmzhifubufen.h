#pragma once
// 采购入库--向供货商支付部分款: the partial-amount dialog of the stock-in window.
#include "TPartialAmountDialog.h"

class Tfrmzhifubufen : public TPartialAmountDialog {
    Q_OBJECT
public:
    Tfrmzhifubufen(const QString& caption, const QString& number, Money total, Money current,
                   QWidget* parent = nullptr);

    QLabel* Lblyingfu;     // due
    QLabel* Lblweifu;      // outstanding
    QPushButton* BtnOK;
    QPushButton* BtnExit;

    void BtnOKClick() { OkClick(); }
};

extern Tfrmzhifubufen* frmzhifubufen;
