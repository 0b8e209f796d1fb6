#include "TQuickPartnerDialog.h"
#include "MasterForms.h"
#include "Sql.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

Tfrmaddkhxx* frmaddkhxx = nullptr;
Tfrmaddghs* frmaddghs = nullptr;

TQuickPartnerDialog::TQuickPartnerDialog(PartnerStore::Kind kind, const QString& caption, QWidget* parent)
    : QDialog(parent), store_(kind)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    buildPartnerFields(this, store_);
    connect(BtnSave, &QPushButton::clicked, this, &TQuickPartnerDialog::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &TQuickPartnerDialog::BtnExitClick);
    connect(Edtkhmc, &QLineEdit::textChanged, this, &TQuickPartnerDialog::EdtkhmcChange);
}

void TQuickPartnerDialog::EdtkhmcChange()
{
    partnerNameChanged();
}

void TQuickPartnerDialog::clearEdits()
{
    for (QLineEdit* e : {Edtkhmc, Edtpyjm, Edtlxr, Edtphone, Edtfax, Edtbankid, Edtaddress})
        e->clear();
    Edtkhmc->setFocus();
}

void TQuickPartnerDialog::BtnSaveClick()
{
    const PartnerRecord p = partnerFromFields();
    try {
        if (auto problem = store_.checkSave(p.name)) {
            problem->show();
            Edtkhmc->setFocus();
            return;
        }
        store_.add(p);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    MessageBox(store_.addedText(p.name), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    AddedNames << p.name;
    emit nameAdded(p.name);
    afterSave(p.name);
}

Tfrmaddkhxx::Tfrmaddkhxx(QWidget* parent)
    : TQuickPartnerDialog(PartnerStore::Customer, QStringLiteral("新增客户信息"), parent)
{
    setObjectName(QStringLiteral("frmaddkhxx"));
}

void Tfrmaddkhxx::afterSave(const QString& name)
{
    if (TargetBox) {
        TargetBox->addItem(name);
        TargetBox->setCurrentIndex(TargetBox->count() - 1);
        if (TargetBox->isEditable())
            TargetBox->setEditText(name);
    }
    accept();   // one customer per opening
}

Tfrmaddghs::Tfrmaddghs(QWidget* parent)
    : TQuickPartnerDialog(PartnerStore::Supplier, QStringLiteral("新增供货商"), parent)
{
    setObjectName(QStringLiteral("frmaddghs"));
}

void Tfrmaddghs::afterSave(const QString&) { clearEdits(); }

void Tfrmaddghs::done(int r)
{
    // However the dialog closes, the opener's box lists the suppliers just added.
    if (TargetBox) {
        try {
            FillCombo(TargetBox, QStringLiteral("select ghsmc from ghsxx order by rowid"));
        } catch (const DbError& e) {
            ShowError(e.message());
        }
    }
    QDialog::done(r);
}
