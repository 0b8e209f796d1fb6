#pragma once
// 选择供货商价保手机: the supplier's stock-in lines of the date window above, the document's lines below.
#include "RebateSelectionDialog.h"

class Tfrmghsjb_select : public RebateSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmghsjb_select(QWidget* parent = nullptr);

protected:
    void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) override;
};

extern Tfrmghsjb_select* frmghsjb_select;
