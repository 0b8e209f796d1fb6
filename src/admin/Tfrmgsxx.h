#pragma once
// 公司信息修改: the company's name, legal representative, telephone and address.
#include <QDialog>
#include <functional>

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

    // Told the new company name after a save (the main window shows it in its caption).
    static std::function<void(const QString&)> CompanyNameChanged;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

extern Tfrmgsxx* frmgsxx;
