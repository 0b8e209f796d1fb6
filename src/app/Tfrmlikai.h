#pragma once
// 暂时离开锁定: covers the program while the operator is away. Only the
// current operator's password releases it; Esc, the window's close and any
// other key leave it locked.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

class Tfrmlikai : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlikai(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLineEdit* Edtpass;
    QPushButton* BitBtn1;

    void BitBtn1Click();
    bool Unlocked() const { return unlocked_; }

    void reject() override;   // Esc: stays locked

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool unlocked_ = false;
};

extern Tfrmlikai* frmlikai;
