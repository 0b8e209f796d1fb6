#pragma once
// 新增客户信息: one customer added from a sales window, handed to its box.
#include "TQuickPartnerDialog.h"

class Tfrmaddkhxx : public TQuickPartnerDialog {
    Q_OBJECT
public:
    explicit Tfrmaddkhxx(QWidget* parent = nullptr);
protected:
    void afterSave(const QString& name) override;
};

extern Tfrmaddkhxx* frmaddkhxx;
