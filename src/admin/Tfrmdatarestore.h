#pragma once
// 数据恢复: a chosen backup takes the place of the main database, then the program ends.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class Tfrmdatarestore : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmdatarestore(QWidget* parent = nullptr);

    QLineEdit* RestorePathEdt;
    QToolButton* PathSearchBtn;
    QLabel* Lbllastrestore;
    QPushButton* BackBtn;
    QPushButton* CancelBtn;
    QProgressBar* ProgressBar1;

    void FormShow();
    void PathSearchBtnClick();
    void BackBtnClick();
};

extern Tfrmdatarestore* frmdatarestore;
