#pragma once
// The pieces the stock-in and purchase-return document windows have in
// common: the same title, number and date header, the same line grid, the
// same line buttons and layout. Each window passes its own names and captions.
#include <QList>
#include <QString>

class QComboBox;
class QDateEdit;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TDBGrid;

namespace PurchaseDocumentParts {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});
QComboBox* Combo(QWidget* parent, const char* name, bool editable, const QString& hint = {});
// The items of a combo box from the first column of a statement, none chosen.
void FillBox(QComboBox* box, const QString& sql);

// The big maroon heading of the document.
QLabel* Title(QGroupBox* group, const QString& caption);
// The label that shows the document number.
QLabel* NumberLabel(QGroupBox* group, const char* name);
QDateEdit* DateEdit(QGroupBox* group, const char* name);
// A label that only carries a value (a payment number, an amount already settled).
QLabel* HiddenLabel(QGroupBox* group, const char* name, const QString& text = {});

// The line grid over DM->AQR1; priceField is the column holding the unit price.
TDBGrid* LineGrid(QGroupBox* group, const QString& hint, const QString& priceField);

// Title, header grid, line grid and the button row inside the group, the group
// filling the dialog.
void LayOut(QDialog* dialog, QGroupBox* group, QLabel* title, QGridLayout* head, TDBGrid* grid,
            const QList<QPushButton*>& buttons);
// Tab order through the widgets in the given sequence.
void ChainTabOrder(const QList<QWidget*>& order);

}
