#pragma once
// POS相关参数设置: the port of the receipt printer and the cash drawer, the baud
// rate and control text of a serial drawer, whether the drawer opens after each
// receipt, and the receipt's title and closing lines; 测试钱箱 sends the control
// text on screen to the device of the port chosen, without saving anything.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Tfrmxsck_pos_sz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmxsck_pos_sz(QWidget* parent = nullptr);
    ~Tfrmxsck_pos_sz() override;

    QComboBox* Cmbdk;
    QComboBox* Cmbbtl;
    QComboBox* Cmbkzf;
    QPushButton* BtnTestqx;
    QLineEdit* Edtsh;
    QLineEdit* Edtdh_1;
    QLineEdit* Edtdh_2;
    QCheckBox* CheckBox1;
    QPushButton* BtnSave;
    QPushButton* BtnExit;

    // The position of the port on screen in the list (what dk keeps); −1 for none.
    int PortPosition() const;
    void FormShow();
    void BtnSaveClick();
    void BtnTestqxClick();
    void done(int r) override;
};

extern Tfrmxsck_pos_sz* frmxsck_pos_sz;
