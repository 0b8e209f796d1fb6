#pragma once
// 公司信息修改: the company's name, legal representative, telephone and address.
#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrmgsxx : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmgsxx(QWidget* parent = nullptr);

    QLineEdit* GsNameEdt;
    QLineEdit* FrEdt;
    QLineEdit* PhoneEdt;
    QLineEdit* AddressEdt;
    QPushButton* SureBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void SureBtnClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

extern Tfrmgsxx* frmgsxx;
