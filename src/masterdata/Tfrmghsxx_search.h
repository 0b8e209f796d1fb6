#pragma once
// 查询 of the supplier list.
#include "TPartnerSearchDialog.h"

class Tfrmghsxx_search : public TPartnerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmghsxx_search(QWidget* parent = nullptr);
};

extern Tfrmghsxx_search* frmghsxx_search;
