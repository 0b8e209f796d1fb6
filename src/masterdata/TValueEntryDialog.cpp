/*
 * Builds and runs the shared one-edit entry dialog of the value lists. The constructor lays out
 * the edit and the 保存/退出 buttons from a Texts record. FormShow sets the caption and, in modify
 * mode, loads the value from the current row of list_. BtnSaveClick checks the value, stores it
 * and mirrors it into that query. list_ is DM->AQRTemp6, the query the value list windows show, so
 * the dialog always works on whichever row that query has current.
 */
#include "TValueEntryDialog.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MasterName.h"
#include "FixedDialog.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TValueEntryDialog::TValueEntryDialog(QWidget* parent, ValueListStore::Kind kind, bool addMode,
                                     const Texts& texts)
    : QDialog(parent), kind_(kind), addMode_(addMode), texts_(texts), list_(DM->AQRTemp6)
{
    auto* form = new QFormLayout;
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QLatin1String(texts.editName));
    edit_->setMinimumWidth(200);
    LimitName(edit_);
    form->addRow(texts.label, edit_);
    BtnSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    BtnExit->setAutoDefault(false);
    // With enterMovesToSave no button is default, so Enter reaches keyPressEvent instead of being
    // taken by QDialog's default-button handling; otherwise Enter in the edit presses 保存 at once.
    if (texts.enterMovesToSave)
        BtnSave->setAutoDefault(false);
    else
        BtnSave->setDefault(true);
    connect(BtnSave, &QPushButton::clicked, this, &TValueEntryDialog::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FixedDialog(this);
}

void TValueEntryDialog::FormShow()
{
    // In modify mode the edit starts with the current row's value in the column that
    // ValueListStore names for kind_.
    if (addMode_) {
        setWindowTitle(texts_.addCaption);
    } else {
        setWindowTitle(texts_.modifyCaption);
        ShowName(edit_, list_->FieldByName(ValueListStore::column(kind_)).toString());
    }
}

void TValueEntryDialog::keyPressEvent(QKeyEvent* e)
{
    // Enter on a focused button clicks that button, and anywhere else it only moves focus to 保存,
    // so a second Enter saves. The return keeps QDialog from also acting on the key.
    if (texts_.enterMovesToSave && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (focusWidget() == BtnSave || focusWidget() == BtnExit)
            static_cast<QPushButton*>(focusWidget())->click();
        else
            BtnSave->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TValueEntryDialog::BtnSaveClick()
{
    // The value is trimmed before every check, so an entry of blanks only counts as empty.
    const QString v = TrimBlanks(edit_->text());
    if (v.isEmpty()) {
        MessageBox(texts_.empty, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        edit_->setFocus();
        return;
    }
    // A non-null result from MasterName::refusal means the name is refused; it is shown and
    // nothing is stored.
    if (auto refusal = MasterName::refusal(v, ValueListStore::label(kind_), edit_->objectName())) {
        refusal->show();
        edit_->setFocus();
        return;
    }
    const QString column = ValueListStore::column(kind_);
    // The returns inside the lambda only leave the lambda; nothing follows Guarded, so they end
    // the save as well.
    Guarded([&] {
        if (addMode_) {
            if (ValueListStore::taken(kind_, v)) {
                MessageBox(texts_.duplicateOnAdd, texts_.duplicateTitle, Mb::Ok | texts_.duplicateIcon);
                edit_->setFocus();
                return;
            }
            ValueListStore::add(kind_, v);
            // The list shows the new value at once, as its current row.
            if (list_->Active()) {
                // An inactive list is left closed rather than opened here.
                list_->Open();
                LocateRow(list_, column, v);
            }
            // Without closeAfterAdd the dialog empties the edit and stays open for the next value.
            if (texts_.closeAfterAdd) {
                accept();
                return;
            }
            edit_->clear();
            edit_->setFocus();
            return;
        }
        // The old value is read from the list's current row before anything changes; it is both
        // the rename source and the value that taken is given as its third argument.
        const QString old = list_->FieldByName(column).toString();
        // An unchanged value skips the duplicate query altogether.
        if (v != old && ValueListStore::taken(kind_, v, old)) {
            MessageBox(texts_.duplicateOnModify, texts_.duplicateTitle, Mb::Ok | texts_.duplicateIcon);
            edit_->setFocus();
            return;
        }
        ValueListStore::change(kind_, old, v);
        // The row at RecNo is patched in place instead of reloading, so the grid keeps its
        // position.
        list_->SetValue(list_->RecNo(), column, v);
        accept();
    });
}
