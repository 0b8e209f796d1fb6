#pragma once
// 员工经手商品采购情况查询: the documents of the side with the staff member who handled them.
#include "TStaffDocumentsWindow.h"

class Tfrmspthinfo : public TStaffDocumentsWindow {
    Q_OBJECT
public:
    explicit Tfrmspthinfo(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
};

extern Tfrmspthinfo* frmspthinfo;
