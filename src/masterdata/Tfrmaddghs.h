#pragma once
// 新增供货商: suppliers added from the stock-in window, one after another.
#include "TQuickPartnerDialog.h"

class Tfrmaddghs : public TQuickPartnerDialog {
    Q_OBJECT
public:
    explicit Tfrmaddghs(QWidget* parent = nullptr);
    void done(int r) override;   // refills TargetBox with every supplier
protected:
    void afterSave(const QString& name) override;
};

extern Tfrmaddghs* frmaddghs;
