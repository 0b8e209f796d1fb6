/*
 * Declares the supplier list window; its statement button's click calls StatementClick with false.
 */
#pragma once
// 供货商设置: the supplier register.
#include "TPartnerListWindow.h"

class Tfrmghsxx : public TPartnerListWindow {
    Q_OBJECT
public:
    explicit Tfrmghsxx(QWidget* parent = nullptr);
    QToolButton* TBtnGhinfo;        // 供货情况(&I)
    void TBtnGhinfoClick() { StatementClick(false); }
};

extern Tfrmghsxx* frmghsxx;
