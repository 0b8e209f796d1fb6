#pragma once
// 库存警戒商品: the goods whose total stock has reached either of their limits,
// the change of one goods item's limits, and a search within the alert list.
#include "TListWindow.h"

class Tfrmspzl_alert : public TListWindow {
    Q_OBJECT
public:
    explicit Tfrmspzl_alert(QWidget* parent = nullptr);
    void TBtnModifyClick() override;    // right ckgl_kcalert_edit first

protected:
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
    void DeleteRecord(const QString&) override {}
};

extern Tfrmspzl_alert* frmspzl_alert;
