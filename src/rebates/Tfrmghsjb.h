#pragma once
// 供货商价保 (供货商价保单): price protection the supplier owes on goods the shop bought from it; saving lowers the cost price of each line's goods.
#include "RebateDocumentWindow.h"

class Tfrmghsjb : public RebateDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmghsjb(QWidget* parent = nullptr);

    QLabel* Lbljbdh;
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

extern Tfrmghsjb* frmghsjb;
