#pragma once
// 库存警戒商品: the goods whose total stock has reached either of their limits,
// the change of one goods item's limits, and a search within the alert list.
#include "TListWindow.h"
#include "TSearchDialog.h"

class QComboBox;
class QLineEdit;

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

class Tfrmspzl_alert_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmspzl_alert_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtxhgg;
    QComboBox* Edtys;
    QLineEdit* Edtcd;
    // The search only narrows the alert list: its condition always stays.
    bool BuildFilter(SearchFilter& f) override;
};

extern Tfrmspzl_alert* frmspzl_alert;
extern Tfrmspzl_alert_search* frmspzl_alert_search;
