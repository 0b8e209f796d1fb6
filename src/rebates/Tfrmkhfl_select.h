#pragma once
// 选择客户返利手机: the goods sold to the customer in the date window above, the document's lines below.
#include "RebateSelectionDialog.h"

class Tfrmkhfl_select : public RebateSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmkhfl_select(QWidget* parent = nullptr);

protected:
    void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) override;
};

extern Tfrmkhfl_select* frmkhfl_select;
