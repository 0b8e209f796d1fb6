#pragma once
// 关于本软件: the product and its version.
#include <QDialog>

class QLabel;
class QPushButton;

class Tfrmabout : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmabout(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    QPushButton* BitBtn2;
};

extern Tfrmabout* frmabout;
