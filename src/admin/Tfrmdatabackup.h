#pragma once
// 数据备份: a dated copy of the main database in a chosen folder.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class Tfrmdatabackup : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmdatabackup(QWidget* parent = nullptr);

    QLineEdit* BackPathEdt;
    QToolButton* PathSearchBtn;
    QLabel* Lbllastback;
    QPushButton* BackBtn;
    QPushButton* CancelBtn;
    QProgressBar* ProgressBar1;

    void FormShow();
    void PathSearchBtnClick();
    void BackBtnClick();
};

extern Tfrmdatabackup* frmdatabackup;
