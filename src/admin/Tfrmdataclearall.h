#pragma once
// 数据初始化: throws away the practice entries before real work starts.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class Tfrmdataclearall : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmdataclearall(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QProgressBar* ProgressBar1;

    void BitBtn1Click();
    void BitBtn2Click();
};

extern Tfrmdataclearall* frmdataclearall;
