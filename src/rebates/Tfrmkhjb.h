#pragma once
// 客户价保 (客户价保单): price protection the shop owes a customer on goods it sold to the customer.
#include "RebateDocumentWindow.h"

class Tfrmkhjb : public RebateDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmkhjb(QWidget* parent = nullptr);

    QLabel* Lbljbdh;
    QDateEdit* DTkdrq;
    QComboBox* Cmbfkfs;
    QPushButton* Btnzhifubufen;
    QComboBox* Cmbkhmc;
    QLineEdit* Edtbz;
    QLabel* Lblfkdh;      // hidden: the proposed payment number
    QLabel* Lblyifu;     // hidden: the partial amount, "0" when none

    void CmbkhmcExit() { PartnerExit(); }

protected:
    void ShowSelection() override;
    void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) override;
    std::optional<Money> AskPartialAmount(Money total, Money current) override;
};

extern Tfrmkhjb* frmkhjb;
