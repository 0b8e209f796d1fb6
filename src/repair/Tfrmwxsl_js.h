#pragma once
// 取机结算: the customer collects the phone. Shows the order (filled in by the
// orders window), the advance against the charges and what is refunded or
// still to pay; on confirmation the order is closed with the pick-up date,
// the pick-up staff and the total fee. A charge recorded elsewhere while the
// dialog was open is not settled unseen: the dialog shows the new figures and
// asks again.
#include "Money.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class Tfrmwxsl_js : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_js(QWidget* parent = nullptr);

    QLabel* Lblwxdh;
    QLabel* Lblsxrq;
    QLabel* Lblkhmc;
    QLabel* Lblphone;
    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lblsj;
    QLabel* Lblch;
    QLabel* Lblgmrq;
    QLabel* Lblchck;
    QLabel* Lblgmjsr;
    QLabel* Lblsfgb;
    QLabel* Lblbxsj;
    QLabel* Lblsxjsr;
    QLabel* Lblysfy;
    QLabel* Lblbz;
    QPlainTextEdit* MeoGZ;
    QLabel* Lblzwxf;
    QLabel* Lbljyje;
    QLabel* Lblhint;
    QDateEdit* DTqjrq;
    QComboBox* Cmbqjjsr;
    QPushButton* BtnSfinfo;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // The advance and the charges' total: their labels, the balance and the hint.
    void SetFigures(Money advance, Money total);
    void FormShow();
    void BtnSfinfoClick();
    void BtnokClick();

private:
    Money advance_;
    Money total_;
};

extern Tfrmwxsl_js* frmwxsl_js;
