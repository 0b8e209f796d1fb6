#pragma once
// 生成月工资表: the year and month whose pay is generated. A month that exists
// is replaced after a second question; the month's pay then follows the staff
// records as they are now.
#include <QDialog>

class QDateEdit;
class QPushButton;
class QSpinBox;

class Tfrmyggz_build : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmyggz_build(QWidget* parent = nullptr);

    QDateEdit* DTDate;       // its year is used
    QSpinBox* Speyufen;      // 1 to 12
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

    QString MonthKey() const;
    void FormShow();
    // Generates the month after the questions; the dialog closes accepted once
    // the month is written.
    void BtnOkClick();
};

extern Tfrmyggz_build* frmyggz_build;
