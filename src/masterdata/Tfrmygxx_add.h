#pragma once
// Adds a staff member (the dialog stays open for the next one, keeping sex and
// date of joining) or modifies the list's current one and carries the new
// name, number and post into the books.
#include "StaffEntryFields.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class Tfrmygxx_add : public QDialog, public StaffEntryFields {
    Q_OBJECT
public:
    explicit Tfrmygxx_add(bool addMode, QWidget* parent = nullptr);


    void FormShow();
    void EdtnameChange();
    // Leaving a pay edit: empty becomes "0"; a text that is no amount is refused.
    bool EdtjbgzExit();
    bool EdtbtgzExit();
    void BtnSaveClick();

private:
    const bool addMode_;
};

extern Tfrmygxx_add* frmygxx_add;
