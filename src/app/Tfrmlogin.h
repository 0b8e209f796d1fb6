#pragma once
// 操作员登陆: the operator chooses his name and types his password. On its
// way it prepares what the program relies on: the backup folder, a database
// of the right version and a computer date not set back before the first stock.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmlogin : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlogin(QWidget* parent = nullptr);

    QLabel* Image1;
    QComboBox* UserCmb;
    QLineEdit* PasswordEdt;
    QPushButton* SureBtn;
    QPushButton* BitBtn1;

    bool LoginSucceeded = false;

    void FormShow();      // runs each time the dialog is shown
    void SureBtnClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern Tfrmlogin* frmlogin;
// Wrong passwords in a row within the dialog now showing.
extern int LoginFailureCount;
// Ends the program when three wrong passwords in a row went before; true when it did.
bool CheckLoginFailures();
