#pragma once
// 商品资料查询: goods by name, code, model, category, colour, origin and the
// date of their latest stock-in, fuzzy or exact.
#include "TSearchDialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

class Tfrmspzl_search : public TSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmspzl_search(QWidget* parent = nullptr);
    QLineEdit* Edtspmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtxhgg;
    QComboBox* Edtlb;
    QComboBox* Edtys;
    QLineEdit* Edtcd;
    QDateEdit* DT1;                 // empty until set
    QDateEdit* DT2;
    void EdtlbExit();
    bool BuildFilter(SearchFilter& f) override;
protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern Tfrmspzl_search* frmspzl_search;
