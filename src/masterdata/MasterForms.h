#pragma once
// Small pieces the master-data dialogs share: labelled edits in a form, and
// showing a saved row in the list the dialog was opened from.
#include <QString>

class QComboBox;
class QDateEdit;
class QDialog;
class QEvent;
class QObject;
class QLayout;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TADOQuery;

QLineEdit* FormEdit(QFormLayout* form, const char* name, const QString& label, const QString& unit = QString());
QComboBox* FormCombo(QFormLayout* form, const char* name, const QString& label, bool editable = true);
QLabel* FormValue(QFormLayout* form, const char* name, const QString& label);
QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption);
// A labelled edit owned by owner from the start (so it comes before the
// buttons in the focus order), at least minimumWidth wide.
QLineEdit* OwnedFormEdit(QWidget* owner, QFormLayout* form, const char* name, const QString& label,
                         int minimumWidth);
// The date edit of a form, shown as yyyy-MM-dd with a calendar to pick from.
QDateEdit* FormDate(QWidget* owner, QFormLayout* form, const char* name, const QString& label);
// The form above, the save and exit buttons at the right under it.
void LayOutFormDialog(QDialog* dialog, QLayout* form, QPushButton* save, QPushButton* exit);
// A name edit takes at most MasterName::MaxLength characters.
void LimitName(QLineEdit* edit);
// The edit is at least wide enough to show the text whole: a sample of what
// it is made for, a long real name.
void WideEnoughFor(QLineEdit* edit, const QString& sample);
// Shows a stored name in a limited edit. A name stored longer than the limit
// (before there was one) is shown whole, never cut.
void ShowName(QLineEdit* edit, const QString& name);
// Reads the list again (when it is open) and makes the row whose field holds
// value its current row, so the saved row shows at once.
void ReopenAt(TADOQuery* list, const QString& field, const QString& value);
// Whether the event is an editable combo box being left. The box, not its
// inner edit, receives the focus-out (the box hands it on to the edit
// directly, past any event filter), so install the filter on the box; its own
// pop-up list taking the focus does not count as leaving.
bool LeavesComboBox(const QComboBox* box, const QObject* watched, const QEvent* e);
// The items of a combo box from the first column of a statement.
void FillCombo(QComboBox* box, const QString& sql);
