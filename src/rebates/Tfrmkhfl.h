#pragma once
// 客户返利 (客户返利单): a rebate the shop gives a customer on goods the customer bought; no goods data changes.
#include "RebateDocumentWindow.h"

class Tfrmkhfl : public RebateDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmkhfl(QWidget* parent = nullptr);

    QLabel* Lblfldh;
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

extern Tfrmkhfl* frmkhfl;
