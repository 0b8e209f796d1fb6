#pragma once
// Adds a warehouse (the dialog stays open, emptied, for the next one) or
// modifies the list's current warehouse and carries a new name into the books.
#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrmckxx_add : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmckxx_add(bool addMode, QWidget* parent = nullptr);

    QLineEdit* Edtckmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtfzr;
    QLineEdit* Edtphone;
    QPushButton* BtnSave;
    QPushButton* BtnExit;

    void FormShow();
    void EdtckmcChange();
    void BtnSaveClick();

private:
    const bool addMode_;
};

extern Tfrmckxx_add* frmckxx_add;
