#pragma once
// 选择客户价保手机: the customer's sales lines of the date window above, the document's lines below.
#include "RebateSelectionDialog.h"

class Tfrmkhjb_select : public RebateSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmkhjb_select(QWidget* parent = nullptr);

protected:
    void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) override;
};

extern Tfrmkhjb_select* frmkhjb_select;
