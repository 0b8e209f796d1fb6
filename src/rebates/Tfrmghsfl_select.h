#pragma once
// 选择供货商返利手机: the goods bought from the supplier in the date window above, the document's lines below.
#include "RebateSelectionDialog.h"

class Tfrmghsfl_select : public RebateSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmghsfl_select(QWidget* parent = nullptr);

protected:
    void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) override;
};

extern Tfrmghsfl_select* frmghsfl_select;
