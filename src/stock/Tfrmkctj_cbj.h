#pragma once
// 修改商品成本价: the cost price of the goods of the stock list's current row, set
// by hand for all its stock; the stock list it was opened from (its parent)
// shows every row again afterwards. The new price is read, checked and bound when OK is
// pressed, however OK is reached (a click, Enter, its accelerator key).
#include "GoodsKey.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TADOQuery;

class Tfrmkctj_cbj : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmkctj_cbj(QWidget* parent = nullptr);

    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lbldw;
    QLabel* Lblcd;
    QLabel* Lblcbj;
    QLineEdit* EdtCbj;
    QPushButton* BtnSure;
    QPushButton* Btnclose;

    // The goods and the old cost price from the list's current row.
    void LoadRow(const TADOQuery* list);
    GoodsKey goods() const;

    void BtnSureClick();
};

extern Tfrmkctj_cbj* frmkctj_cbj;
