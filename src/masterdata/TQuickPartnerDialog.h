#pragma once
// Quick-add of a customer (Tfrmaddkhxx) or supplier (Tfrmaddghs) from a
// document window: one new row under the checks of the register, no
// modification, no rename.
//
// How the opener receives the new names:
//   - AddedNames: every name saved during this showing, in order; read it
//     after exec() (the customer dialog saves one name and closes, the
//     supplier dialog stays open for more);
//   - the signal nameAdded(name) after each save;
//   - TargetBox, when the opener sets it: the customer dialog puts the new
//     name into it (as its text and as the last item); the supplier dialog
//     fills its items again with every supplier when it closes, however it is
//     closed.
// A name typed into TargetBox that it does not list is the name to add: the
// dialog opens with it in the name edit (the focus there in any case).
#include "PartnerEntryFields.h"
#include "PartnerStore.h"
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

class TQuickPartnerDialog : public QDialog, public PartnerEntryFields {
    Q_OBJECT
public:
    QStringList AddedNames;
    QPointer<QComboBox> TargetBox;

    void EdtkhmcChange();
    void BtnSaveClick();
    void BtnExitClick() { reject(); }

signals:
    void nameAdded(const QString& name);

protected:
    TQuickPartnerDialog(PartnerStore::Kind kind, const QString& caption, QWidget* parent);
    // After a save: the customer dialog hands the name over and closes, the
    // supplier dialog empties its edits for the next one.
    virtual void afterSave(const QString& name) = 0;
    void clearEdits();
    void showEvent(QShowEvent* e) override;
    PartnerStore store_;

private:
    bool shown_ = false;
};
