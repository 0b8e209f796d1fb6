#pragma once
// 批量设置商品的提成率: writes three commission settings into every goods item
// of one top-level category, or of one sub-category of 配件类.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class Tfrmspzl_tj : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmspzl_tj(QWidget* parent = nullptr);

    QComboBox* Cmbsplb;
    QComboBox* Cmbsplb_xl;
    QLineEdit* Edtsjtcl;
    QLineEdit* Edtlrtcl;
    QLineEdit* Edtgdtcje;
    QPushButton* Btnok;
    QPushButton* Btnclose;
    int SelectedCategoryId = 0;

    void FormShow();
    void CmbsplbChange();
    void Cmbsplb_xlChange();
    void BtnokClick();
    void BtnCloseClick() { reject(); }

private:
    void showCategory(const QString& name);
    bool filling_ = false;
};

extern Tfrmspzl_tj* frmspzl_tj;
