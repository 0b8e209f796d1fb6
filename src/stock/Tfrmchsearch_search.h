#pragma once
// 查询 of the serial-number distribution: any combination of goods, origin,
// colour, warehouse, supplier and serial, fuzzy or exact, and a stock-in date
// range (the last thirty days unless changed); the result goes straight into the
// list's dataset.
#include "SerialDistribution.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tfrmchsearch_search : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmchsearch_search(QWidget* parent = nullptr);

    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QLineEdit* Edtcd;
    QLineEdit* Edtch;
    QComboBox* Edtys;
    QComboBox* Edtck;
    QComboBox* Edtghs;
    QRadioButton* Opt1;
    QRadioButton* Opt2;
    QCheckBox* CheckBox1;
    QDateEdit* DTP1;
    QDateEdit* DTP2;
    QPushButton* BtnSearch;
    QPushButton* BtnCancel;

    SerialSearch search() const;

    void FormShow();
    void BtnSearchClick();
};

extern Tfrmchsearch_search* frmchsearch_search;
