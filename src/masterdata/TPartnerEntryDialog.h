#pragma once
// The entry dialog of customers and suppliers (Tfrmkhxx_add, Tfrmghsxx_add):
// the same seven edits, checks and messages for both, with 客户 or 供货商.
// Adding keeps the dialog open for the next partner; a modification carries
// the new name into every document in the same transaction as the row.
#include "PartnerEntryFields.h"
#include "PartnerStore.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class TADOQuery;

class TPartnerEntryDialog : public QDialog, public PartnerEntryFields {
    Q_OBJECT
public:
    // The list whose current row is modified and which shows an added row at once.
    TADOQuery* List = nullptr;

    virtual void FormShow();
    void EdtkhmcChange();
    void BtnSaveClick();
    void BtnExitClick() { reject(); }

protected:
    TPartnerEntryDialog(PartnerStore::Kind kind, QWidget* parent);
    virtual bool addMode() const = 0;
    virtual QString addCaption() const = 0;
    virtual QString modifyCaption() const = 0;
    void showEvent(QShowEvent* e) override;
    PartnerRecord record() const;
    PartnerStore store_;

private:
    bool shown_ = false;
};
