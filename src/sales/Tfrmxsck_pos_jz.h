#pragma once
// 结账: the cash handed over for the sale on the counter screen, the change, and
// 确定 (F5, Enter in the cash) to store the sale, print the receipt (F1 ticks
// it on and off) and open the drawer; Esc and F4 go back to the sale. Cash typed
// with a fraction of a fen is taken in whole fen (NumberEdit::WholeFen) at 确定.
#include "PosCheckout.h"
#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmxsck_pos_jz : public QDialog {
    Q_OBJECT
public:
    Tfrmxsck_pos_jz(const PosSale& sale, QWidget* parent = nullptr);
    ~Tfrmxsck_pos_jz() override;

    QLabel* Lbldate;
    QLabel* Lblskdh;          // hidden: the proposed receipt number
    QLabel* Lblyingshou;
    QLabel* Lblzhaoling;
    QLineEdit* Edtshishou;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;

    void SavePosSale();
    void EdtshishouChange();
    bool Sold() const { return sold_; }

    void done(int r) override;

private:
    bool previewKey(QKeyEvent* e);
    PosSale sale_;
    Money due_;
    bool sold_ = false;
};

extern Tfrmxsck_pos_jz* frmxsck_pos_jz;
