#pragma once
// 添加员工奖惩信息: one bonus (a positive amount) or penalty (a negative amount)
// after another for the staff member whose number, name and post the opener
// puts into the labels; the dialog stays open until it is closed.
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmyggz_jc_add : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmyggz_jc_add(QWidget* parent = nullptr);

    QLabel* Lblgh;
    QLabel* Lblname;
    QLabel* Lblzw;
    QDateEdit* DTDate;
    QLineEdit* Edtjcje;
    QLineEdit* Edtshiyou;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    int Added = 0;                  // records written while the dialog was open

    void FormShow();
    // Leaving the amount: empty becomes "0"; a text that is no amount is
    // refused and the focus stays. True when the amount is good.
    bool EdtjcjeExit();
    void BtnokClick();

    // Whether a typed character may enter the amount: digits, "-" and ".".
    static bool AmountAcceptsChar(QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool checking_ = false;
};

extern Tfrmyggz_jc_add* frmyggz_jc_add;
