#pragma once
// 员工经手销售情况查询: the documents of the side with the staff member who handled them.
#include "TStaffDocumentsWindow.h"

class Tfrmygxs_bill_info : public TStaffDocumentsWindow {
    Q_OBJECT
public:
    explicit Tfrmygxs_bill_info(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
};

extern Tfrmygxs_bill_info* frmygxs_bill_info;
