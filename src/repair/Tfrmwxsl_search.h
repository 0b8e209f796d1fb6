#pragma once
// 查询 of the repair orders window: one field of the order, fuzzy or exact, a
// date range on the intake, purchase or pick-up date, or the state or
// warranty verdict picked from their values.
#include "TSearchDialog.h"

class Tfrmwxsl_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_search(QWidget* parent = nullptr);

    QComboBox* Cmblx;          // the values of 维修状态 and 是否过保
    QPushButton* SearchBtn;
    QPushButton* CancelBtn;

    void SearchBtnClick() { BtnSearchClick(); }
};

extern Tfrmwxsl_search* frmwxsl_search;
