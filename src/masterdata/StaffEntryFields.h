#pragma once
// The edits of a staff member as the staff register's dialog and the
// quick-add from the stock-in window both show them, and the checks and
// clearing both do the same way.
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QString;

class StaffEntryFields {
public:
    QLineEdit* Edtgh = nullptr;
    QLineEdit* Edtname = nullptr;
    QComboBox* Edtsex = nullptr;
    QLineEdit* Edtpyjm = nullptr;
    QLineEdit* Edtzhiwu = nullptr;
    QLineEdit* Edtphone = nullptr;
    QDateEdit* DTDate = nullptr;
    QLineEdit* Edtjbgz = nullptr;
    QLineEdit* Edtbtgz = nullptr;
    QLineEdit* Edtsfz = nullptr;
    QLineEdit* Edtzz = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnExit = nullptr;

protected:
    // Number and name are both needed, without control characters; the first
    // one missing or refused is asked for and gets the focus.
    bool staffKeysGiven(const QString& gh, const QString& xm) const;
    // After an add: ready for the next staff member, keeping sex and date of joining.
    void clearForNextStaff();
};
