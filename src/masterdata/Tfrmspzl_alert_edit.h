#pragma once
// 修改商品库存警戒值: the upper and lower stock limits of the goods item that is
// the current row of the stock-alert list.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TADOQuery;

class Tfrmspzl_alert_edit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmspzl_alert_edit(QWidget* parent = nullptr);

    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lbldw;
    QLabel* Lblys;
    QLabel* Lblcd;
    QLineEdit* Edtkcsx;
    QLineEdit* Edtkcxx;
    QPushButton* BtnSave;
    QPushButton* BtnExit;

    // The alert list whose current row is shown; it keeps the row with the new
    // limits until it is refreshed.
    TADOQuery* List = nullptr;

    void BtnSaveClick();
    void BtnExitClick() { reject(); }
};

extern Tfrmspzl_alert_edit* frmspzl_alert_edit;
