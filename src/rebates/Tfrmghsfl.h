#pragma once
// 供货商返利 (供货商返利单): a rebate the supplier gives on goods the shop bought from it; no goods data changes.
#include "RebateDocumentWindow.h"

class Tfrmghsfl : public RebateDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmghsfl(QWidget* parent = nullptr);

    QLabel* Lblfldh;
    QDateEdit* DTkdrq;
    QComboBox* Cmbtkfs;
    QPushButton* Btnzhifubufen;
    QComboBox* Cmbghs;
    QLineEdit* Edtbz;
    QLabel* Lbltkdh;      // hidden: the proposed refund number
    QLabel* Lblyitui;     // hidden: the partial amount, "0" when none

    void CmbghsExit() { PartnerExit(); }

protected:
    void ShowSelection() override;
    void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) override;
    std::optional<Money> AskPartialAmount(Money total, Money current) override;
};

extern Tfrmghsfl* frmghsfl;
