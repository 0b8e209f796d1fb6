#pragma once
// 查询 of the payroll window: a staff number, name or post (fuzzy or exact)
// lists the matching pay rows of every month in the staff list; a month lists
// that month alone in the month list, with its staff below.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class Tfrmyggz_search : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmyggz_search(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QRadioButton* Opt1;        // 模糊查询
    QRadioButton* Opt2;        // 精确查询
    QComboBox* TiaoJianCmb;    // 查询依据
    QLineEdit* SearchStrEdt;
    QDateEdit* DTYear;
    QLabel* Lblyear;
    QSpinBox* Speyufen;
    QLabel* Lblmonth;
    QPushButton* SearchBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void TiaoJianCmbChange();
    void SearchBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern Tfrmyggz_search* frmyggz_search;
