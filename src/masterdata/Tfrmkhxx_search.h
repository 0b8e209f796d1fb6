#pragma once
// 查询 of the customer list.
#include "TPartnerSearchDialog.h"

class Tfrmkhxx_search : public TPartnerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhxx_search(QWidget* parent = nullptr);
};

extern Tfrmkhxx_search* frmkhxx_search;
