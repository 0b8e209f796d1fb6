/*
 * Declares the customer list window; its 消费情况 button's click calls StatementClick with false.
 */
#pragma once
// 客户信息设置: the customer register.
#include "TPartnerListWindow.h"

class Tfrmkhxx : public TPartnerListWindow {
    Q_OBJECT
public:
    explicit Tfrmkhxx(QWidget* parent = nullptr);
    QToolButton* TBtnBuyinfo;       // 消费情况(&I)
    void TBtnBuyinfoClick() { StatementClick(false); }
};

extern Tfrmkhxx* frmkhxx;
