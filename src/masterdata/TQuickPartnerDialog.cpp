#include "TQuickPartnerDialog.h"
#include "EnterKeyNavigator.h"
#include "MasterForms.h"
#include "MnemonicCode.h"
#include "Sql.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmaddkhxx* frmaddkhxx = nullptr;
Tfrmaddghs* frmaddghs = nullptr;

TQuickPartnerDialog::TQuickPartnerDialog(PartnerStore::Kind kind, const QString& caption, QWidget* parent)
    : QDialog(parent), store_(kind)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* form = new QFormLayout;
    Edtkhmc = FormEdit(form, "Edtkhmc", store_.noun() + QStringLiteral("名称："));
    Edtpyjm = FormEdit(form, "Edtpyjm", QStringLiteral("拼音简码："));
    Edtlxr = FormEdit(form, "Edtlxr", QStringLiteral("联 系 人："));
    Edtphone = FormEdit(form, "Edtphone", QStringLiteral("电　　话："));
    Edtfax = FormEdit(form, "Edtfax", QStringLiteral("传　　真："));
    Edtbankid = FormEdit(form, "Edtbankid", QStringLiteral("银行帐号："));
    Edtaddress = FormEdit(form, "Edtaddress", QStringLiteral("联系地址："));
    Edtkhmc->setMinimumWidth(260);
    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &TQuickPartnerDialog::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &TQuickPartnerDialog::BtnExitClick);
    connect(Edtkhmc, &QLineEdit::textChanged, this, &TQuickPartnerDialog::EdtkhmcChange);
    new EnterKeyNavigator({Edtkhmc, Edtpyjm, Edtlxr, Edtphone, Edtfax, Edtbankid, Edtaddress}, BtnSave, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TQuickPartnerDialog::EdtkhmcChange()
{
    if (!TrimBlanks(Edtkhmc->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtkhmc->text(), MnemonicMode::PinyinInitials));
}

void TQuickPartnerDialog::clearEdits()
{
    for (QLineEdit* e : {Edtkhmc, Edtpyjm, Edtlxr, Edtphone, Edtfax, Edtbankid, Edtaddress})
        e->clear();
    Edtkhmc->setFocus();
}

void TQuickPartnerDialog::BtnSaveClick()
{
    const PartnerRecord p{StoredText(Edtkhmc->text()), StoredText(Edtpyjm->text()), StoredText(Edtlxr->text()),
                          StoredText(Edtphone->text()), StoredText(Edtfax->text()), StoredText(Edtbankid->text()),
                          StoredText(Edtaddress->text())};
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
